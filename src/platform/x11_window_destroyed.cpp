// A window destroyed from outside (xdotool windowclose, xkill's gentler
// cousins, a session manager) is not a close request over X11: SDL2, under the
// SDL 1.2 compatibility layer, sends no event for it and goes on using the
// window, and its next request on it is an X error that Xlib's default
// handler answers by printing the request and ending the process with status
// 1. So an error handler of our own takes the errors that say the game's
// window is gone, notes it, and the desktop ends the game as its close button
// does; every other error goes on to the handler that was there before. It can
// go when SDL reports a destroyed window: then the window test's windowclose
// ends the game with status 0 with this file left out.
//
// Xlib is the one SDL2 has loaded to draw on X11; it is never linked, so the
// game starts where there is none.
#include "x11_window_destroyed.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

ErrorHandler earlierHandler;
Window gameWindow;
bool destroyed;

int noteDestroyedWindow(Display* display, XErrorEvent* error) {
    bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (error->resourceid == gameWindow && (gone || destroyed)) {
        destroyed = true;
        return 0;
    }
    return earlierHandler ? earlierHandler(display, error) : 0;
}

} // namespace

void watchForDestroyedWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (gameWindow || SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    auto setErrorHandler =
        xlib ? reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(xlib, "XSetErrorHandler"))
             : nullptr;
    if (setErrorHandler) {
        gameWindow = info.info.x11.window;
        earlierHandler = setErrorHandler(noteDestroyedWindow);
    }
}

bool windowDestroyed() {
    return destroyed;
}
