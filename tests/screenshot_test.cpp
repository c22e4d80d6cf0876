#include "platform/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

// Whether a path names a regular file, or anything at all. (Listing a folder
// would not do: a 32-bit program run on a 64-bit file system may be refused
// the listing.)
bool isFile(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

bool exists(const std::string& path) {
    struct stat s;
    return lstat(path.c_str(), &s) == 0;
}

// A screen with a picture that tells its corners apart, and a home of its own.
class Screenshot : public ::testing::Test {
  protected:
    SDL_Surface* screen = nullptr;
    std::string home;
    // What a failed shot tells the caption.
    std::string failure;

    // SDL stays up for the whole run, as in the game.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        // One screen for the whole run, as in the game (see desktop_test.cpp).
        screen = SDL_GetVideoSurface();
        if (!screen) {
            screen = SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
        }
        ASSERT_NE(nullptr, screen);
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        SDL_Rect corner{0, 0, 16, 8};
        SDL_FillRect(screen, &corner, SDL_MapRGB(screen->format, 248, 0, 0));
        SDL_Rect other{304, 232, 16, 8};
        SDL_FillRect(screen, &other, SDL_MapRGB(screen->format, 0, 252, 248));
        std::string templ = ::testing::TempDir() + "hedgerow-shots-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(templ.data()));
        home = templ;
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        std::string command = "chmod -R u+w '" + home + "' && rm -rf '" + home + "'";
        ASSERT_EQ(0, std::system(command.c_str()));
    }
};

// Into the data folder of XDG_DATA_HOME or, without it (or with a relative
// one, which does not count), of the home folder; the folders are made.
TEST_F(Screenshot, GoesToTheUsersDataFolder) {
    const std::pair<const char*, std::string> cases[] = {
        {nullptr, home + "/.local/share/hedgerow/screenshots/"},
        {"relative/data", home + "/.local/share/hedgerow/screenshots/"},
        {"/data", home + "/data/hedgerow/screenshots/"},
    };
    for (const auto& [data, folder] : cases) {
        std::string value = data && data[0] == '/' ? home + data : data ? data : "";
        data ? setenv("XDG_DATA_HOME", value.c_str(), 1) : unsetenv("XDG_DATA_HOME");
        std::string path = saveScreenshot(screen, stderr, &failure);
        EXPECT_EQ(folder, path.substr(0, folder.size())) << path;
        EXPECT_EQ(std::string::npos, path.find('/', folder.size())) << path;
        EXPECT_TRUE(isFile(path)) << path;
    }
    EXPECT_FALSE(exists("relative")) << "a relative XDG_DATA_HOME was used";
}

// The folders made for the shots are the user's alone, as the XDG rules ask
// of a data folder, whatever the umask lets through; a folder that was there
// already keeps its mode.
TEST_F(Screenshot, NewFoldersArePrivate) {
    std::string share = home + "/.local/share";
    ASSERT_EQ(0, mkdir((home + "/.local").c_str(), 0755));
    mode_t umaskBefore = umask(022);
    std::string path = saveScreenshot(screen, stderr, &failure);
    umask(umaskBefore);
    EXPECT_TRUE(isFile(path)) << path;
    auto mode = [](const std::string& folder) {
        struct stat s;
        return stat(folder.c_str(), &s) == 0 ? static_cast<int>(s.st_mode & 07777) : -1;
    };
    EXPECT_EQ(0755, mode(home + "/.local")) << "already there";
    for (const std::string& made : {share, share + "/hedgerow", share + "/hedgerow/screenshots"}) {
        EXPECT_EQ(0700, mode(made)) << made;
    }
}

// The file holds the screen's picture, under hedgerow-YYYYMMDD-HHMMSS.png,
// and a second shot in the same second takes -2 instead of the first's place.
TEST_F(Screenshot, HoldsThePictureAndNeverReplacesAnother) {
    std::string first = saveScreenshot(screen, stderr, &failure);
    std::string second = saveScreenshot(screen, stderr, &failure);
    std::string folder = home + "/.local/share/hedgerow/screenshots/";
    ASSERT_EQ(folder, first.substr(0, folder.size()));
    std::string name = first.substr(folder.size());
    ASSERT_EQ(strlen("hedgerow-20250101-120000.png"), name.size()) << name;
    EXPECT_EQ("hedgerow-", name.substr(0, 9));
    EXPECT_EQ('-', name[17]);
    EXPECT_EQ(".png", name.substr(24));
    std::string stamp = name.substr(0, 24);
    if (second.find(stamp) != std::string::npos) {
        EXPECT_EQ(folder + stamp + "-2.png", second);
    }
    EXPECT_TRUE(isFile(first));
    EXPECT_TRUE(isFile(second));
    EXPECT_NE(first, second);

    SDL_Surface* shot = IMG_Load(first.c_str());
    ASSERT_NE(nullptr, shot);
    ASSERT_EQ(320, shot->w);
    ASSERT_EQ(240, shot->h);
    auto colour = [shot](int x, int y) {
        Uint8* row = static_cast<Uint8*>(shot->pixels) + y * shot->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + x * shot->format->BytesPerPixel, shot->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(value, shot->format, &r, &g, &b);
        return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
    };
    // The 16-bit screen keeps 5, 6 and 5 bits, widened again to 8 in the file.
    EXPECT_EQ("255,0,0", colour(0, 0));
    EXPECT_EQ("0,0,0", colour(160, 120));
    EXPECT_EQ("0,255,255", colour(319, 239));
    SDL_FreeSurface(shot);
}

// A data folder that cannot be made or written to costs one line and
// nothing else, and the caption is told the reason alone. A file in the way
// stops root as well as anyone.
TEST_F(Screenshot, AFailedWriteSaysSoOnceAndLeavesNothing) {
    std::string blocker = home + "/file";
    std::fclose(std::fopen(blocker.c_str(), "w"));
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    char* text = nullptr;
    size_t size = 0;
    std::FILE* report = open_memstream(&text, &size);
    EXPECT_EQ("", saveScreenshot(screen, report, &failure));
    std::fclose(report);
    std::string said(text, size);
    std::free(text);
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
    EXPECT_NE(std::string::npos, said.find("no screenshot: " + blocker)) << said;
    EXPECT_EQ("Not a directory", failure);
    EXPECT_FALSE(exists(home + "/.local")) << "a folder was made all the same";
    EXPECT_TRUE(isFile(blocker));
}

} // namespace
