// The SDL 1.2 compatibility layer shows the 320x240 screen through an SDL2
// renderer told only the picture's size, which fills the window by whatever
// factor fits: 2.25 on a 720x720 panel, 3.2 on 1024x768, so that some pixels
// come out a row or column wider than others. The layer has no setting for
// whole multiples (SDL12COMPAT_SCALE_METHOD chooses the filter, not the factor,
// and SDL2 has no hint for it), so the renderer is asked directly, through
// SDL2's own SDL_RenderSetIntegerScale, in the SDL2 the layer runs on. It can go
// when the layer scales by whole multiples itself, or offers a setting for it:
// then a fullscreen frame on a 720x720 screen is 640x480 at (40, 120) with
// this file left out.
#include "integer_scaling.h"

#include "compat_sdl2.h"

#include <SDL.h>

namespace {

// SDL2's numbers, from its headers, which a program built on SDL 1.2 cannot
// include beside SDL 1.2's.
constexpr Uint32 SDL2_WINDOW_FULLSCREEN = 0x1;
// Windows are numbered from 1; the layer makes one, or a new one for each
// change of video mode.
constexpr Uint32 HIGHEST_WINDOW_ID = 64;

struct Sdl2 {
    void* (*windowFromId)(Uint32);
    Uint32 (*windowFlags)(void*);
    void* (*renderer)(void*);
    int (*setIntegerScale)(void*, int);
};

bool loadSdl2(Sdl2* sdl2) {
    return findCompatSdl2Function("SDL_GetWindowFromID", &sdl2->windowFromId) &&
           findCompatSdl2Function("SDL_GetWindowFlags", &sdl2->windowFlags) &&
           findCompatSdl2Function("SDL_GetRenderer", &sdl2->renderer) &&
           findCompatSdl2Function("SDL_RenderSetIntegerScale", &sdl2->setIntegerScale);
}

// The window that shows the game: the newest one with a renderer.
void* gameWindow(const Sdl2& sdl2) {
    void* found = nullptr;
    for (Uint32 id = 1; id <= HIGHEST_WINDOW_ID; ++id) {
        void* window = sdl2.windowFromId(id);
        if (window && sdl2.renderer(window)) {
            found = window;
        }
    }
    return found;
}

} // namespace

bool scaleByWholeMultiples() {
    Sdl2 sdl2;
    void* window = loadSdl2(&sdl2) ? gameWindow(sdl2) : nullptr;
    return window && sdl2.setIntegerScale(sdl2.renderer(window), SDL_TRUE) == 0;
}

bool layerWindowFullscreen() {
    Sdl2 sdl2;
    void* window = loadSdl2(&sdl2) ? gameWindow(sdl2) : nullptr;
    return window && (sdl2.windowFlags(window) & SDL2_WINDOW_FULLSCREEN) != 0;
}
