#include "control/control.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "shell/shell.h"
#include "world/world.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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

// DOWN, DOWN, a Ctrl+Return that is a desktop shortcut and no press, then
// RETURN with UP typed behind it: the UP still counts, and every press, and
// nothing else, is presented once.
TEST_F(DesktopLoops, MainMenuTakesPressesInOrderAndPresentsOncePerPress) {
    int choice = -1;
    double share =
        runWhileTyping([&] { choice = runMainMenu(); },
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
                       });
    EXPECT_EQ(MENU_LOAD, choice);
    EXPECT_EQ(1 + 4, presents.load());
    EXPECT_LT(share, BUSY);
}

TEST_F(DesktopLoops, PauseMenuTakesPressesInOrderAndPresentsOncePerPress) {
    setupBattlefield(MAP_ROWS, MAP_COLS, 0, 0);
    setupBattle();
    int line = -1;
    double share =
        runWhileTyping([&] { line = runPauseMenu(); },
                       [] {
                           pause(300);
                           press(SDLK_DOWN);
                           press(SDLK_DOWN);
                           press(SDLK_x);
                           pause(300);
                           typeTogether({keyEvent(SDLK_RETURN, true), keyEvent(SDLK_UP, true)});
                       });
    EXPECT_EQ(PAUSE_LOAD, line);
    EXPECT_EQ(1 + 5, presents.load());
    EXPECT_LT(share, BUSY);
}

// A battle pass with little work lasts 33 ms by the game's clock, within a
// millisecond, however the wait rests. Other work on the machine may stretch
// any one pass, so the passes are judged together, and a round spoilt by a
// burst of load is run again: a wait that oversleeps fails every round.
TEST_F(DesktopLoops, ABattlePassLasts33MillisecondsAndRestsWhileItWaits) {
    setupBattlefield(MAP_ROWS, MAP_COLS, 0, 0);
    setupBattle();
    BattleLoop loop{};
    enterBattle(&loop);
    constexpr int PASSES = 60;
    std::string rounds;
    for (int round = 0; round < 3; ++round) {
        runBattlePass(&loop);
        std::vector<Uint32> lengths;
        double cpu = threadSeconds();
        double wall = wallSeconds();
        for (int i = 0; i < PASSES; ++i) {
            Uint32 before = lastFrameTicks;
            ASSERT_FALSE(runBattlePass(&loop));
            lengths.push_back(lastFrameTicks - before);
        }
        double share = (threadSeconds() - cpu) / (wallSeconds() - wall);
        ASSERT_GE(*std::min_element(lengths.begin(), lengths.end()), 33u);
        std::sort(lengths.begin(), lengths.end());
        Uint32 median = lengths[PASSES / 2];
        long within =
            std::count_if(lengths.begin(), lengths.end(), [](Uint32 n) { return n <= 34; });
        rounds += "median " + std::to_string(median) + " ms, " + std::to_string(within) + " of " +
                  std::to_string(PASSES) + " within 34 ms, " +
                  std::to_string(static_cast<int>(share * 100)) + " % of a core; ";
        if (median == 33 && within >= PASSES * 3 / 4 && share < BUSY) {
            SUCCEED() << rounds;
            return;
        }
    }
    FAIL() << rounds;
}

} // namespace
