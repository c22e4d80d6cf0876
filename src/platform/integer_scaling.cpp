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

#include <SDL.h>

#include <dlfcn.h>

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

template <typename Function> bool find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

// The SDL2 in the process, when the SDL 1.2 in use is the compatibility layer
// (numbered from 1.2.50 on; the classic library ended at 1.2.15); the classic
// library runs on no SDL2, and one that SDL_mixer's own libraries may bring
// into the process draws nothing of the game's.
bool loadSdl2(Sdl2* sdl2) {
    if (SDL_Linked_Version()->patch < 50) {
        return false;
    }
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    bool found = library && find(library, "SDL_GetWindowFromID", &sdl2->windowFromId) &&
                 find(library, "SDL_GetWindowFlags", &sdl2->windowFlags) &&
                 find(library, "SDL_GetRenderer", &sdl2->renderer) &&
                 find(library, "SDL_RenderSetIntegerScale", &sdl2->setIntegerScale);
    if (library) {
        dlclose(library);
    }
    return found;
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
