#include "compat_sdl2.h"

#include <SDL.h>

#include <dlfcn.h>

void* compatSdl2Function(const char* name) {
    // The layer numbers its releases from 1.2.50 on; the classic library ended
    // at 1.2.15, and an SDL2 that SDL_mixer's own libraries may bring into the
    // process beside it runs none of the game's video or joysticks.
    if (SDL_Linked_Version()->patch < 50) {
        return nullptr;
    }
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!sdl2) {
        return nullptr;
    }
    void* function = dlsym(sdl2, name);
    // The layer keeps the library loaded, and the function where it is.
    dlclose(sdl2);
    return function;
}
