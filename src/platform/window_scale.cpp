// The SDL 1.2 compatibility layer opens its window at one fixed scale
// (SDL12COMPAT_WINDOW_SCALING) whatever the screen, and SDL 1.2 has no word for
// the part of the screen a window may use: three times larger is too tall for
// a 1024x600 netbook or a 1366x768 laptop with a panel, and small on a 1920x1080
// screen. So the scale is chosen here from SDL2's usable bounds of the display,
// in the SDL2 the layer runs on (over X11 they are the window manager's
// _NET_WORKAREA cut to the screen, and the screen where there is none), and
// handed to the layer, which reads it as the display mode is set. This can go
// when the layer fits its window to the usable area by itself: then the window
// test opens the same sizes with the scale left unset.
#include "window_scale.h"

#include "compat_sdl2.h"

#include <algorithm>

namespace {

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;
// A window manager's frame, which SDL cannot measure before the window is
// there: a title bar of up to 32 lines and borders of up to 4 pixels a side.
constexpr int FRAME_HEIGHT = 32;
constexpr int FRAME_WIDTH = 8;

// SDL2's rectangle, which a program built on SDL 1.2 cannot take from SDL2's
// headers.
struct Sdl2Rect {
    int x, y, w, h;
};

} // namespace

int scaleThatFits(int width, int height) {
    int across = (width - FRAME_WIDTH) / SCREEN_WIDTH;
    int down = (height - FRAME_HEIGHT) / SCREEN_HEIGHT;
    return std::max(1, std::min(across, down));
}

int desktopWindowScale() {
    int (*usableBounds)(int, Sdl2Rect*);
    Sdl2Rect usable{};
    if (!findCompatSdl2Function("SDL_GetDisplayUsableBounds", &usableBounds) ||
        usableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return 0;
    }
    return scaleThatFits(usable.w, usable.h);
}
