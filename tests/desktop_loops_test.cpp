#include "control/control.h"
#include "harness.h"
#include "platform/desktop_clock.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "shell/shell.h"
#include "world/world.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// The game's own loops on the desktop's platform layer, with the real clock:
// presses arrive as key events from another thread while a screen waits, as
// they would from a keyboard.

namespace {

std::atomic<int> presents;

} // namespace

// Every present the game asks for, counted on its way to the desktop layer
// (the test is linked with --wrap for presentScreen's symbol).
void realPresentScreen(SDL_Surface* screen) asm("__real__Z13presentScreenP11SDL_Surface");
void countPresent(SDL_Surface* screen) asm("__wrap__Z13presentScreenP11SDL_Surface");
void countPresent(SDL_Surface* screen) {
    ++presents;
    realPresentScreen(screen);
}

namespace {

SDL_Event keyEvent(SDLKey key, bool down, SDLMod mods = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mods;
    return e;
}

// A group of key events lands on the queue at once, as when a player types
// faster than a frame.
void typeTogether(std::vector<SDL_Event> events) {
    SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_ADDEVENT, 0);
}

void press(SDLKey key, SDLMod mods = KMOD_NONE) {
    typeTogether({keyEvent(key, true, mods), keyEvent(key, false, mods)});
}

double threadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A screen run on this thread while `typist` types on another; reports the
// share of a core this thread used while it waited.
template <typename Screen, typename Typist> double runWhileTyping(Screen screen, Typist typist) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    presents = 0;
    std::thread player(typist);
    double cpu = threadSeconds();
    double wall = wallSeconds();
    screen();
    cpu = threadSeconds() - cpu;
    wall = wallSeconds() - wall;
    player.join();
    return cpu / wall;
}

// Busy polling would take a whole core; resting between looks takes next to
// nothing. The bound is far from both, so that only a busy wait can break it.
constexpr double BUSY = 0.25;

// SDL is started as the game starts it, by the tests' main.
class DesktopLoops : public ::testing::Test {};

TEST_F(DesktopLoops, SplashWaitsAtRestAndEndsOnStartOnly) {
    double share = runWhileTyping(showTitleSplash, [] {
        pause(400);
        press(SDLK_b);
        press(SDLK_DOWN);
        press(SDLK_RETURN, KMOD_LCTRL);
        pause(400);
        press(SDLK_RETURN);
    });
    EXPECT_EQ(1, presents.load()) << "the splash presents once, before it waits";
    EXPECT_LT(share, BUSY);
}

struct MenuCase {
    const char* meaning;
    int (*menu)();
    void (*typist)();
    int chosen;
    int presents;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.meaning;
}

class DesktopMenus : public DesktopLoops, public ::testing::WithParamInterface<MenuCase> {};

// Presses typed while the menu waits, shortcuts among them, and at last a
// RETURN with UP typed behind it before the next look: the UP still counts,
// and every press, and nothing else, is presented once.
TEST_P(DesktopMenus, TakePressesInOrderAndPresentOncePerPress) {
    const MenuCase& c = GetParam();
    int chosen = -1;
    double share = runWhileTyping([&] { chosen = c.menu(); }, c.typist);
    EXPECT_EQ(c.chosen, chosen);
    EXPECT_EQ(c.presents, presents.load()) << "the menu's opening and one a press";
    EXPECT_LT(share, BUSY);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, DesktopMenus,
    ::testing::Values(
        // DOWN, DOWN (EXIT), Ctrl+Return and Alt+Return that are the desktop's,
        // then RETURN and UP: LOAD.
        MenuCase{"MainMenu", runMainMenu,
                 [] {
                     pause(300);
                     press(SDLK_DOWN);
                     pause(100);
                     press(SDLK_DOWN);
                     pause(100);
                     press(SDLK_RETURN, KMOD_LCTRL);
                     press(SDLK_RETURN, KMOD_LALT);
                     pause(300);
                     typeTogether({keyEvent(SDLK_RETURN, true), keyEvent(SDLK_UP, true),
                                   keyEvent(SDLK_RETURN, false), keyEvent(SDLK_UP, false)});
                 },
                 mainMenuChoice::LOAD, 1 + 4},
        // DOWN, DOWN (SAVE), an X that the menu ignores but presents, then
        // RETURN and UP: LOAD.
        MenuCase{"PauseMenu",
                 [] {
                     setupBattlefield(MAP_ROWS, MAP_COLS, 0, 0);
                     setupBattle();
                     return runPauseMenu();
                 },
                 [] {
                     pause(300);
                     press(SDLK_DOWN);
                     press(SDLK_DOWN);
                     press(SDLK_x);
                     pause(300);
                     typeTogether({keyEvent(SDLK_RETURN, true), keyEvent(SDLK_UP, true)});
                 },
                 pauseLine::LOAD, 1 + 5}),
    [](const auto& info) { return std::string(info.param.meaning); });

// A machine's clocks, played by the test: SDL's count runs from its own start,
// `phase` nanoseconds into a millisecond of the monotonic clock, and faster or
// slower by `driftPpm` parts in a million; every look at a clock costs a
// little time, and every sleep ends `slack` late, as the system's timers do.
struct PlayedClock {
    int64_t now = 5'000'000'000;
    int64_t phase = 0;
    int64_t driftPpm = 0;
    int64_t slack = 0;
    unsigned long looks = 0;
    unsigned long sleeps = 0;

    Uint32 countAt(int64_t t) const {
        return static_cast<Uint32>((t + t * driftPpm / 1'000'000 - phase) / 1'000'000);
    }
};
PlayedClock played;

Uint32 playedTicks() {
    played.now += 300;
    ++played.looks;
    return played.countAt(played.now);
}

int64_t playedNow() {
    played.now += 100;
    ++played.looks;
    return played.now;
}

void playedSleep(int64_t deadline) {
    ++played.sleeps;
    played.now = std::max(played.now, deadline) + played.slack;
}

struct ClockCase {
    const char* meaning;
    int64_t phase;
    int64_t driftPpm;
    int64_t slack;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.meaning;
}

class DesktopPacing : public DesktopLoops, public ::testing::WithParamInterface<ClockCase> {
  protected:
    DesktopClock real = desktopClock;
    void SetUp() override { desktopClock = {playedTicks, playedNow, playedSleep}; }
    void TearDown() override { desktopClock = real; }
};

// The rest the pacing wait asks for, on clocks the test plays: every pass
// with less than 33 ms of work lasts 33 ms by SDL's count, the rest ends no
// earlier than the tick it is for and within a quarter of a millisecond after
// that tick begins, and it sleeps for it instead of looking at the clock over
// and over. A pass with more work does not rest. The work of the passes
// falls at every moment of a millisecond.
TEST_P(DesktopPacing, EachPassRestsUntilItsThirtyThirdMillisecondBegins) {
    const ClockCase& c = GetParam();
    played.phase = c.phase;
    played.driftPpm = c.driftPpm;
    played.slack = c.slack;
    constexpr int64_t LATE_NS = 250'000;
    paceFrame(30);
    paceFrame(30);
    for (int pass = 0; pass < 300; ++pass) {
        int64_t work = 200'000 + (pass * 2'654'435LL) % 36'000'000;
        played.now += work;
        Uint32 before = lastFrameTicks;
        Uint32 workTicks = played.countAt(played.now) - before;
        played.looks = 0;
        played.sleeps = 0;
        paceFrame(30);
        Uint32 length = lastFrameTicks - before;
        if (workTicks >= 33) {
            EXPECT_EQ(workTicks, length) << "pass " << pass;
            EXPECT_EQ(0u, played.sleeps) << "pass " << pass;
            continue;
        }
        EXPECT_EQ(33u, length) << "pass " << pass;
        EXPECT_LT(played.countAt(played.now - LATE_NS), lastFrameTicks)
            << "pass " << pass << ": woke more than 0.25 ms after its tick began";
        EXPECT_LE(played.sleeps, 4u) << "pass " << pass;
        EXPECT_LE(played.looks, 16u) << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, DesktopPacing,
                         ::testing::Values(ClockCase{"InStep", 0, 0, 0},
                                           ClockCase{"HalfAMillisecondApart", 500'000, 0, 0},
                                           ClockCase{"WithTimerSlack", 437'123, 0, 60'000},
                                           ClockCase{"SdlsClockFaster", 912'345, 500, 60'000},
                                           ClockCase{"SdlsClockSlower", 3'210, -500, 60'000}),
                         [](const auto& info) { return std::string(info.param.meaning); });

// On the real clocks a busy wait would take the whole core while the battle
// waits; a machine under load can only lengthen a pass, never shorten it.
TEST_F(DesktopLoops, ABattlePassRestsWhileItWaits) {
    setupBattlefield(MAP_ROWS, MAP_COLS, 0, 0);
    setupBattle();
    BattleLoop loop{};
    enterBattle(&loop);
    runBattlePass(&loop);
    double cpu = threadSeconds();
    double wall = wallSeconds();
    for (int i = 0; i < 30; ++i) {
        Uint32 before = lastFrameTicks;
        ASSERT_FALSE(runBattlePass(&loop));
        EXPECT_GE(lastFrameTicks - before, 33u);
    }
    EXPECT_LT((threadSeconds() - cpu) / (wallSeconds() - wall), BUSY);
}

} // namespace
