/*
 * Runs the game on a scripted machine: the script sets held buttons in an array that buttonHeld
 * reads, and presses go onto the real SDL queue as joystick button events. The clock moves a fixed
 * step on each reading. The input hook is the script's only turn, called at every battle pass and
 * whenever a screen waits; a wait with no hook ends the process with code 3. Counters of passes,
 * frames and clock readings let a test see how far the game got.
 */
#include "platform_script.h"

#include "platform.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool held[BUTTON_COUNT];
Uint32 clockValue;
// Starting at 1, the clock advances even before any setClock, so a pacing wait still ends.
Uint32 clockStep = 1;
unsigned long readings;
unsigned long passes;
unsigned long presented;
InputHook inputHook;
void* hookContext;

bool pushButtonEvent(int button, bool pressed) {
    SDL_Event event{};
    makeButtonEvent(&event, button, pressed);
    return SDL_PushEvent(&event) == 0;
}

} // namespace

void holdButton(int button) {
    // A button out of range is ignored instead of written past the array.
    if (button >= 0 && button < BUTTON_COUNT) {
        held[button] = true;
    }
}

void releaseButton(int button) {
    if (button >= 0 && button < BUTTON_COUNT) {
        held[button] = false;
    }
}

void releaseAllButtons() {
    for (bool& b : held) {
        b = false;
    }
}

bool pushPress(int button) {
    return pushButtonEvent(button, true);
}
bool pushRelease(int button) {
    return pushButtonEvent(button, false);
}

void setClock(Uint32 now, Uint32 perRead) {
    clockValue = now;
    clockStep = perRead;
    readings = 0;
}

Uint32 clockNow() {
    return clockValue;
}
unsigned long clockReadings() {
    return readings;
}

void setInputHook(InputHook hook, void* context) {
    inputHook = hook;
    hookContext = context;
}

unsigned long battlePasses() {
    return passes;
}
unsigned long presentedFrames() {
    return presented;
}

void platformPrepare() {}

void platformStart() {}

int pollInput(SDL_Event* event) {
    return SDL_PollEvent(event);
}

void awaitInput() {
    if (!inputHook) {
        std::fprintf(stderr, "the game waits for a press that the script never gives\n");
        std::exit(3);
    }
    inputHook(InputPoint::Waiting, hookContext);
}

void updateButtons() {
    SDL_JoystickUpdate();
    ++passes;
    if (inputHook) {
        inputHook(InputPoint::BattlePass, hookContext);
    }
}

Uint8 buttonHeld(SDL_Joystick*, int button) {
    return button >= 0 && button < BUTTON_COUNT && held[button] ? 1 : 0;
}

void presentScreen(SDL_Surface* screen) {
    ++presented;
    SDL_Flip(screen);
}

// The value before the step is returned: after setClock(100, 10), readings give 100, 110, 120.
Uint32 readTicks() {
    ++readings;
    Uint32 now = clockValue;
    clockValue += clockStep;
    return now;
}

// The scripted clock moves only when it is read.
void awaitTicks(Uint32) {}
