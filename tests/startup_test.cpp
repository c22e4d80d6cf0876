#include "child.h"
#include "virtual_pad.h"

#include <SDL.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The real game as a child process, with the SDL drivers it is given; it
// must end by itself (both failures come before anything waits for a press).
ChildRun runGame(const char* video, const char* audio) {
    return runChild(HEDGEROW_BINARY, {}, freshFolder(std::string(video) + "-" + audio),
                    {{"SDL_VIDEODRIVER", video}, {"SDL_AUDIODRIVER", audio}}, 60);
}

// What SDL itself says when asked to start its video with that driver.
std::string videoErrorFor(const char* driver) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    std::string error = SDL_Init(SDL_INIT_VIDEO) == 0 ? "" : SDL_GetError();
    SDL_Quit();
    unsetenv("SDL_VIDEODRIVER");
    return error;
}

// SDL's own words, after the name every line of the desktop's starts with.
TEST(Startup, NoVideoSaysSoWithSdlsWordsAndEndsWithOne) {
    std::string expected = videoErrorFor("no-such-video-driver");
    ASSERT_FALSE(expected.empty());
    ChildRun run = runGame("no-such-video-driver", "dummy");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("hedgerow: SDL's video cannot start: " + expected + "\n", run.err);
    EXPECT_EQ("", run.out);
}

// A display that cannot be reached (a DISPLAY left over from another
// session) leaves SDL only drivers that draw nowhere (SDL 2) or into the
// terminal (the classic library, whose text driver sets the terminal up on
// stdout and back again): the desktop says so and stops, rather than wait
// unseen for a press.
TEST(Startup, NoReachableDisplaySaysSoAndEndsWithOne) {
    unsetenv("SDL_VIDEODRIVER");
    ChildRun run = runChild(HEDGEROW_BINARY, {}, freshFolder("dead-display"),
                            {{"DISPLAY", ":32767"},
                             {"WAYLAND_DISPLAY", "no-such-wayland-display"},
                             {"SDL_AUDIODRIVER", "dummy"}},
                            60);
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_NE(std::string::npos,
              run.err.find("hedgerow: no display could be opened (DISPLAY is \":32767\"): start it "
                           "from a desktop session, or set DISPLAY to your X display\n"))
        << run.err;
}

// The game from its start to its end with the dummy drivers, no window: a
// recorder preloaded into it notes what it asked of SDL and how SDL stood,
// presses START on the splash and DOWN, DOWN, START in the main menu, and
// lets the launcher fail to start. `environment` says how the presses come.
ChildRun recordedRun(const std::string& folder,
                     std::vector<std::pair<std::string, std::string>> environment) {
    // Under an emulator the recorder goes to the emulated program alone.
    const bool emulated =
        std::string(HEDGEROW_CHILD_EMULATOR).find_first_not_of(' ') != std::string::npos;
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // The run's own settings come after these, and win.
    environment.insert(
        environment.begin(),
        {{"SDL_VIDEODRIVER", "dummy"},
         {"SDL_AUDIODRIVER", "dummy"},
         {"HEDGEROW_CALLS", folder + "/calls.txt"},
         {emulated ? "QEMU_SET_ENV" : "LD_PRELOAD",
          std::string(emulated ? "LD_PRELOAD=" : "") + HEDGEROW_STARTUP_SHIM},
         // A sanitized game wants its runtime first; the recorder comes before it.
         {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0"}});
    return runChild(HEDGEROW_BINARY, {}, folder, environment, 60);
}

constexpr const char* WHOLE_RUN = "SDL_SetVideoMode 320 240 16 0x40000001\n"
                                  "screen 320x240, 16 bits a pixel\n"
                                  "SDL_ShowCursor 0\n"
                                  "pointer hidden at SDL_Quit\n"
                                  "screen 16 bits a pixel at SDL_Quit\n"
                                  "SDL_Quit\n"
                                  "chdir /usr/gp2x\n"
                                  "execl /usr/gp2x/gp2xmenu /usr/gp2x/gp2xmenu\n";

TEST(Startup, WithoutAWindowSixteenBitsNoPointerAndStatusZeroWithoutTheLauncher) {
    std::string folder = freshFolder("whole-run");
    ChildRun run = recordedRun(folder, {});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(WHOLE_RUN, readFile(folder + "/calls.txt"));
}

// A display without the game's mode: the game's own message with SDL's
// words, and status 1, before anything is shown.
TEST(Startup, NoScreenModeSaysSoWithSdlsWordsAndEndsWithOne) {
    std::string folder = freshFolder("no-mode");
    ChildRun run = recordedRun(folder, {{"HEDGEROW_REFUSE_MODE", "no 320x240 mode here"}});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("Error, screen mode: no 320x240 mode here\n", run.err);
    EXPECT_EQ("", run.out);
}

// What SDL itself says of a sound driver that fails: as it starts (SDL2), or
// as it opens the device (the classic library, which starts it all the same).
std::string soundErrorFor(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    std::string error;
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
    } else {
        SDL_AudioSpec wanted{};
        wanted.freq = 22050;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 512;
        wanted.callback = [](void*, Uint8*, int) {};
        error = SDL_OpenAudio(&wanted, nullptr) == 0 ? "" : SDL_GetError();
    }
    SDL_Quit();
    unsetenv("SDL_AUDIODRIVER");
    return error;
}

// A sound driver that fails costs the sound alone, which the game never
// plays: one line says so, and the whole run follows.
TEST(Startup, ASoundDriverThatFailsPlaysOnSilentWithOneLine) {
    std::string why = soundErrorFor("no-such-audio-driver");
    ASSERT_FALSE(why.empty());
    std::string folder = freshFolder("failed-sound");
    ChildRun run = recordedRun(folder, {{"SDL_AUDIODRIVER", "no-such-audio-driver"}});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("hedgerow: no sound device could be opened (" + why + "): playing on, silent\n",
              run.err);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(WHOLE_RUN, readFile(folder + "/calls.txt"));
}

// Where no sound device opens at all, not even SDL's silent one, the game's
// own check ends it with status 1, after the desktop's one line.
TEST(Startup, NoSoundDeviceAtAllEndsWithOne) {
    std::string folder = freshFolder("no-sound-at-all");
    ChildRun run = recordedRun(folder, {{"HEDGEROW_REFUSE_AUDIO", "no device in this machine"}});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("hedgerow: no sound device could be opened (no device in this machine), not even "
              "SDL's silent one\n",
              run.err);
    EXPECT_EQ("", run.out);
}

// The same run played on a pad alone, plugged in before the game starts. The
// game asks the layer for its game controller mode, where every pad has one
// layout, as the launcher once did; a player who chose otherwise keeps the
// choice, and the pad its own numbers.
struct PadSetting {
    const char* meaning;
    const char* useGameControllers; // null: not set
    const char* takenAs;
};

void PrintTo(const PadSetting& p, std::ostream* os) {
    *os << p.meaning;
}

class PadRun : public ::testing::TestWithParam<PadSetting> {};

TEST_P(PadRun, APadAlonePlaysFromTheSplashToTheEnd) {
    if (!compatibilityLayerOnSdl2()) {
        GTEST_SKIP() << "this SDL 1.2 runs on no SDL2, and has no pad layout to choose";
    }
    const PadSetting& p = GetParam();
    std::vector<std::pair<std::string, std::string>> environment = {
        {"HEDGEROW_PRESS_ON_PAD", "1"},
        // The dummy driver's window never has the keyboard, without which
        // SDL2 drops a pad's presses.
        {"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"}};
    unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    if (p.useGameControllers) {
        environment.push_back({"SDL12COMPAT_USE_GAME_CONTROLLERS", p.useGameControllers});
    }
    std::string folder = freshFolder(std::string("pad-run-") + p.meaning);
    ChildRun run = recordedRun(folder, environment);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(std::string("pad opened as ") + p.takenAs + "\n" + WHOLE_RUN,
              readFile(folder + "/calls.txt"));
}

INSTANTIATE_TEST_SUITE_P(Settings, PadRun,
                         ::testing::Values(PadSetting{"NotSet", nullptr, "a game controller"},
                                           PadSetting{"One", "1", "a game controller"},
                                           PadSetting{"PlayersZero", "0", "a plain joystick"}),
                         [](const auto& info) { return std::string(info.param.meaning); });

} // namespace
