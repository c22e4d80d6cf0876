#include "desktop_clock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

// SDL counts its milliseconds from its own start on a monotonic clock, so its
// count turns at one fixed moment within every millisecond, which no single
// reading tells. The rest learns that moment from the last turn it saw, sleeps
// until a little before the turn it waits for, and takes the last stretch in
// short sleeps with a look at the count before each: it sees the turn again,
// learns the moment afresh, and ends a short sleep after it at most.

namespace {

constexpr int64_t MS_NS = 1000000;
// Woken this long before the predicted turn, the rest sees the turn itself
// even when SDL's clock and this one have drifted apart a little since the
// last (the system slews one of them to the time of day, not the other).
constexpr int64_t AHEAD_NS = 100000;
// The sleeps of the last stretch: the rest ends at most this long (and the
// system's timer slack) after the turn.
constexpr int64_t STEP_NS = 50000;

Uint32 sdlTicks() {
    return SDL_GetTicks();
}

int64_t monotonicNow() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sleepOnMonotonicUntil(int64_t deadline) {
    timespec t{static_cast<time_t>(deadline / 1000000000),
               static_cast<long>(deadline % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

// What the rest last learned of the count: it turned to `turnTick` a little
// after `turnAt`, the last moment it was seen short of it. Predictions from it
// come early rather than late.
bool turnSeen;
Uint32 turnTick;
int64_t turnAt;

bool before(Uint32 count, Uint32 tick) {
    return static_cast<Sint32>(count - tick) < 0;
}

} // namespace

DesktopClock desktopClock = {sdlTicks, monotonicNow, sleepOnMonotonicUntil};

void restUntilTick(Uint32 tick) {
    int64_t start = desktopClock.now();
    Uint32 count = desktopClock.ticks();
    if (!before(count, tick)) {
        return;
    }
    // By this reading alone, the count turns to `tick` within this window:
    // the reading may have been taken at any moment of its millisecond.
    int64_t earliest = start + static_cast<int64_t>(tick - count - 1) * MS_NS;
    int64_t latest = start + static_cast<int64_t>(tick - count) * MS_NS;
    int64_t turn = earliest;
    if (turnSeen) {
        turn = std::clamp(turnAt + static_cast<int64_t>(tick - turnTick) * MS_NS, earliest, latest);
    }
    if (turn - AHEAD_NS > start) {
        desktopClock.sleepUntil(turn - AHEAD_NS);
    }
    bool sawTheTurn = false;
    for (;;) {
        int64_t at = desktopClock.now();
        if (!before(desktopClock.ticks(), tick)) {
            break;
        }
        sawTheTurn = true;
        turnAt = at;
        desktopClock.sleepUntil(at + STEP_NS);
    }
    // Woken after the turn, the rest cannot tell how late it was: the next one
    // wakes by its own reading alone, before the turn, and learns it again.
    turnSeen = sawTheTurn;
    turnTick = tick;
}
