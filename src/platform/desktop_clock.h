#pragma once

#include <SDL.h>

#include <cstdint>

// The clocks the desktop paces the game by: SDL's count of milliseconds, which
// the game reads, and the monotonic clock that the desktop's rest sleeps on.
// Only the desktop layer reads them, through this record; a test puts clocks
// of its own here to see what the desktop asks of them.
struct DesktopClock {
    // Milliseconds since SDL started, as SDL_GetTicks counts them.
    Uint32 (*ticks)();
    // The monotonic clock, in nanoseconds.
    int64_t (*now)();
    // Sleep until the monotonic clock reads `deadline` nanoseconds.
    void (*sleepUntil)(int64_t deadline);
};

// The clocks in use: SDL's and the system's, until a test changes them.
extern DesktopClock desktopClock;

// Give the processor back until SDL's count reaches `tick`, and return as
// soon after it turns as a short sleep allows: never before, and never a
// millisecond late. Returns at once when the count is there already.
void restUntilTick(Uint32 tick);
