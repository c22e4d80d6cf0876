#include "child.h"

#include <algorithm>
#include <dirent.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// The real game started with a video driver that cannot work, with or without
// a sound driver that works: the one message, the status 1, and nothing else:
// nothing on stdout, no file left in its folder, no report from a sanitizer. A
// sound driver that fails alone costs only the sound (startup_test.cpp).

namespace {

struct Failure {
    const char* name;
    const char* video;
    const char* audio;
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name != "." && name != ".." && name != "child.out" && name != "child.err") {
                names.push_back(name);
            }
        }
        closedir(dir);
    }
    return names;
}

class StartupFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(StartupFailure, EndsWithOneAndTheMessageAlone) {
    const Failure& f = GetParam();
    const std::string folder = freshFolder(std::string("startup-") + f.name);
    ChildRun run = runChild(HEDGEROW_BINARY, {}, folder,
                            {{"SDL_VIDEODRIVER", f.video}, {"SDL_AUDIODRIVER", f.audio}}, 60);
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_EQ(0u, run.err.rfind("hedgerow: SDL's video cannot start: ", 0)) << run.err;
    EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
    EXPECT_EQ("", run.out);
    EXPECT_TRUE(entries(folder).empty()) << "left in its folder: " << entries(folder)[0];
}

// With both broken the video is tried first, and its message is the only one.
INSTANTIATE_TEST_SUITE_P(Drivers, StartupFailure,
                         ::testing::Values(Failure{"NoVideo", "no-such-video-driver", "dummy"},
                                           Failure{"Neither", "no-such-video-driver",
                                                   "no-such-audio-driver"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
