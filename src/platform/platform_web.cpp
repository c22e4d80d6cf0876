#include "input_map.h"
#include "platform.h"

#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <vector>

// A browser tab stands in for the console: the desktop's keys and pads become
// GP2X button numbers here. The game's screens are loops that never return to
// the browser, so wherever they wait the tab is given the processor back
// (emscripten_sleep unwinds the loop and resumes it later), to draw the
// canvas, take keys and play sound.

namespace {

// An unchanged frame is drawn into the canvas again this often.
constexpr Uint32 RESEND_MS = 1000;

// What the browser makes of a shorter timer set from within a timer.
constexpr Uint32 SHORTEST_SLEEP_MS = 4;

// A waiting screen looks at the queue again this often: a press is seen
// within this many milliseconds, and the tab is idle in between.
constexpr int INPUT_WAIT_MS = 10;

// A browser shows a pad to the page only after one of its buttons has been
// pressed there, long after SDL looked for pads at start-up. So the pad is
// our own, opened again whenever the browser's count of pads changes; the
// game's handle from start-up is not used.
SDL_Joystick* pad;
int browserPadsSeen;

int browserPads() {
    return EM_ASM_INT({
        if (!navigator.getGamepads) {
            return 0;
        }
        let count = 0;
        for (const pad of navigator.getGamepads()) {
            if (pad && pad.connected) {
                count++;
            }
        }
        return count;
    });
}

void followPads() {
    int pads = browserPads();
    if (pads == browserPadsSeen) {
        return;
    }
    browserPadsSeen = pads;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    pad = SDL_NumJoysticks() > 0 ? SDL_JoystickOpen(0) : nullptr;
}

// A key or pad button becomes the game's press or release; false for one
// that means nothing to the game. Other events pass as they are: the game
// takes them from the queue and discards them.
bool translate(SDL_Event* event) {
    bool key = event->type == SDL_KEYDOWN || event->type == SDL_KEYUP;
    bool padButton = event->type == SDL_JOYBUTTONDOWN || event->type == SDL_JOYBUTTONUP;
    if (!key && !padButton) {
        return true;
    }
    int button = key ? buttonForKey(event->key.keysym.sym) : buttonForPad(event->jbutton.button);
    if (button < 0) {
        return false;
    }
    makeButtonEvent(event, button, event->type == SDL_KEYDOWN || event->type == SDL_JOYBUTTONDOWN);
    return true;
}

// The screen as the canvas last showed it, and when.
std::vector<Uint8> shownPixels;
Uint32 shownAt;

} // namespace

// Before SDL starts, so that it reads them all as it does. The software
// renderer draws the screen into the canvas exactly, pixel for pixel; SDL
// itself never sleeps (its calls come through sdl12-compat's pointers, which
// cannot be resumed: the game yields only where it waits, here); keys are
// taken only while the canvas has the focus, so the rest of the page keeps its
// own keys; pads come in one layout, mapped by the letters printed on them.
void platformPrepare() {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_EMSCRIPTEN_ASYNCIFY", "0", 1);
    setenv("SDL_EMSCRIPTEN_KEYBOARD_ELEMENT", "#canvas", 1);
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
}

void platformStart() {
    SDL_WM_SetCaption("Hedgerow", "Hedgerow");
    followPads();
}

// A key or pad button that means nothing to the game is dropped and the next
// event taken; a null event only pumps, as with SDL_PollEvent.
int pollInput(SDL_Event* event) {
    int found = SDL_PollEvent(event);
    while (found && event && !translate(event)) {
        found = SDL_PollEvent(event);
    }
    return found;
}

void awaitInput() {
    emscripten_sleep(INPUT_WAIT_MS);
    followPads();
}

// The page counts the battle passes, to show that 30 a second hold.
void updateButtons() {
    followPads();
    SDL_JoystickUpdate();
    EM_ASM(Module.battlePasses = (Module.battlePasses || 0) + 1);
}

Uint8 buttonHeld(SDL_Joystick*, int button) {
    return padHolds(pad, button) || keysHold(SDL_GetKeyState(nullptr), button) ? 1 : 0;
}

// The canvas keeps what was drawn on it, so a frame the same as the last one
// is not drawn again: in a battle where nothing moves that was thirty
// pictures a second through SDL 2's renderer into the canvas, most of the
// tab's work. It is drawn once a second all the same, in case the browser
// dropped the canvas's pixels (a lost context) without telling the page.
void presentScreen(SDL_Surface* screen) {
    size_t size = static_cast<size_t>(screen->pitch) * screen->h;
    SDL_LockSurface(screen);
    const Uint8* pixels = static_cast<const Uint8*>(screen->pixels);
    bool shown = shownPixels.size() == size && SDL_GetTicks() - shownAt < RESEND_MS &&
                 std::memcmp(shownPixels.data(), pixels, size) == 0;
    if (!shown) {
        shownPixels.assign(pixels, pixels + size);
    }
    SDL_UnlockSurface(screen);
    if (!shown) {
        SDL_Flip(screen);
        shownAt = SDL_GetTicks();
    }
}

Uint32 readTicks() {
    return SDL_GetTicks();
}

// The rest of the frame in one sleep, up to the tick itself: the browser
// wakes a sleeper a fraction of a millisecond late, which the pace bears.
// A timer set from within a timer lasts at least four milliseconds, so a
// shorter rest, after a pass that worked nearly all its frame, is left to the
// pacing wait to spin out.
void awaitTicks(Uint32 remaining) {
    if (remaining >= SHORTEST_SLEEP_MS) {
        emscripten_sleep(remaining);
    }
}
