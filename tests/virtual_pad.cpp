/*
 * Makes and drives a virtual pad through SDL2, whose functions are looked up with dlsym in the
 * SDL2 already loaded into the process. attachVirtualPad fills the function table and opens the
 * pad. The button functions call through that table and need it to have succeeded first.
 */
#include "virtual_pad.h"

#include <SDL.h>

#include <dlfcn.h>

namespace {

// SDL2's numbers for what is used here, from its headers, which a program
// built on SDL 1.2 cannot include beside SDL 1.2's.
constexpr Uint32 SDL2_INIT_JOYSTICK = 0x200;
// The pad has 6 axes and 21 buttons, one for each of SDL2's game controller buttons, 0 to 20.
constexpr int SDL2_JOYSTICK_TYPE_GAMECONTROLLER = 1;
constexpr int CONTROLLER_AXES = 6;
constexpr int CONTROLLER_BUTTONS = 21;

// The SDL2 functions used here, all filled by attachVirtualPad; joysticks are void* because SDL2's
// type cannot be named beside SDL 1.2.
struct Sdl2 {
    int (*initSubSystem)(Uint32);
    int (*attachVirtual)(int, int, int, int);
    void* (*joystickOpen)(int);
    int (*setVirtualButton)(void*, int, Uint8);
    void (*joystickUpdate)();
    int (*joystickInstanceId)(void*);
    void* (*gameControllerFromInstanceId)(int);
};
Sdl2 sdl2;
// The opened virtual joystick, null until attachVirtualPad succeeds.
void* pad;

// Stores whatever dlsym returns and reports whether it was found, so that attachVirtualPad's chain
// stops at the first missing symbol.
template <typename Function> bool find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

} // namespace

// The layer numbers its releases from 1.2.50 on; the classic library ended at
// 1.2.15.
bool compatibilityLayerOnSdl2() {
    // RTLD_NOLOAD finds SDL2 only if it is already loaded and never loads it; the dlclose just
    // drops the reference this took.
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library) {
        dlclose(library);
    }
    return library && SDL_Linked_Version()->patch >= 50;
}

bool attachVirtualPad() {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library || !compatibilityLayerOnSdl2() ||
        !find(library, "SDL_InitSubSystem", &sdl2.initSubSystem) ||
        !find(library, "SDL_JoystickAttachVirtual", &sdl2.attachVirtual) ||
        !find(library, "SDL_JoystickOpen", &sdl2.joystickOpen) ||
        !find(library, "SDL_JoystickSetVirtualButton", &sdl2.setVirtualButton) ||
        !find(library, "SDL_JoystickUpdate", &sdl2.joystickUpdate) ||
        !find(library, "SDL_JoystickInstanceID", &sdl2.joystickInstanceId) ||
        !find(library, "SDL_GameControllerFromInstanceID", &sdl2.gameControllerFromInstanceId) ||
        sdl2.initSubSystem(SDL2_INIT_JOYSTICK) != 0) {
        return false;
    }
    // The last argument is the number of hats, none; a negative index means SDL2 could not attach
    // the pad.
    int index = sdl2.attachVirtual(SDL2_JOYSTICK_TYPE_GAMECONTROLLER, CONTROLLER_AXES,
                                   CONTROLLER_BUTTONS, 0);
    pad = index >= 0 ? sdl2.joystickOpen(index) : nullptr;
    return pad != nullptr;
}

bool virtualPadIsGameController() {
    // The layer's game controller mode shows as SDL2 having a game controller for the pad's
    // instance id.
    return pad && sdl2.gameControllerFromInstanceId(sdl2.joystickInstanceId(pad)) != nullptr;
}

void setVirtualPadButton(int button, bool down) {
    sdl2.setVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void tapVirtualPadButton(int button) {
    setVirtualPadButton(button, true);
    // Updating between the press and the release lets SDL2 see both states, so each becomes its
    // own event.
    sdl2.joystickUpdate();
    setVirtualPadButton(button, false);
    sdl2.joystickUpdate();
}
