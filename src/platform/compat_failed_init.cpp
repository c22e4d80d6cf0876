// When SDL_Init fails on one part of SDL (a sound driver that cannot start),
// SDL2 stops every part it started with it, but the SDL 1.2 compatibility
// layer counts them all as started all the same: SDL_WasInit says no, and
// SDL_InitSubSystem answers success without starting anything. Stopping a part
// first makes the layer forget it, and it then starts for real. The classic
// library stops nothing that started, and takes the same calls as they come.
// This can go when the layer counts only what started: then the start-up test
// with a sound driver that fails opens its window with the scale that fits, and
// its pad, with only SDL_InitSubSystem here.
#include "compat_failed_init.h"

#include <initializer_list>

bool startStoppedSubsystems(Uint32 subsystems) {
    bool running = true;
    for (Uint32 part : {SDL_INIT_VIDEO, SDL_INIT_AUDIO, SDL_INIT_JOYSTICK}) {
        if ((subsystems & part) && !SDL_WasInit(part)) {
            SDL_QuitSubSystem(part);
            running = SDL_InitSubSystem(part) == 0 && SDL_WasInit(part) && running;
        }
    }
    return running;
}
