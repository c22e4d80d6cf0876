#include "compat_game_controllers.h"

#include "compat_sdl2.h"

#include <SDL.h>

// In its game controller mode the SDL 1.2 compatibility layer hands on a pad's
// presses only as SDL2 reports them for a game controller, and SDL2 reports
// those only while its game controller subsystem runs, which the layer never
// starts: held buttons would be read, but not one press would arrive. So it is
// started here, in the SDL2 the layer runs on, once the layer has opened its
// pads; in the layer's plain joystick mode no pad is open as a controller and
// nothing changes. The subsystem outlives SDL_Quit, which the game calls only
// on its way out.
//
// Only an SDL2 whose joysticks run is touched: that is the layer's. The
// classic library runs on no SDL2, and one that SDL_mixer's own libraries may
// bring into the process is never started, and is left alone.
//
// This can go once the layer starts the subsystem itself: then it is found
// running here, and the pad test's presses arrive without this file.
void startGameControllerEvents() {
    constexpr Uint32 SDL2_INIT_JOYSTICK = 0x200;
    constexpr Uint32 SDL2_INIT_GAMECONTROLLER = 0x2000;
    Uint32 (*wasInit)(Uint32);
    int (*initSubSystem)(Uint32);
    if (findCompatSdl2Function("SDL_WasInit", &wasInit) &&
        findCompatSdl2Function("SDL_InitSubSystem", &initSubSystem) &&
        wasInit(SDL2_INIT_JOYSTICK) && !wasInit(SDL2_INIT_GAMECONTROLLER)) {
        initSubSystem(SDL2_INIT_GAMECONTROLLER);
    }
}
