// The SDL 1.2 compatibility layer asks the window manager for fullscreen
// (_NET_WM_STATE_FULLSCREEN) and then believes that the window covers the
// screen, whether or not a window manager granted it. Without one, nothing
// does, and the layer draws the picture for a screen-sized window into the
// small one, cropped, until the end. So there the window is moved over the
// whole screen by hand, and put back where it was. It can go when the layer
// (over the SDL2 it runs on) leaves a window that was not made fullscreen as it
// is: F11 without a window manager in tests/desktop_session.sh then shows the
// whole frame with this file left out. The classic library makes a fullscreen
// window of its own and needs no help.
//
// Xlib is loaded only here and only when SDL reports an X11 window, so that
// the game starts where no libX11 exists: a handheld drawing on KMS/DRM.
#include "x11_fullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

struct Xlib {
    Atom (*internAtom)(Display*, const char*, Bool);
    int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                             unsigned long*, unsigned long*, unsigned char**);
    int (*free)(void*);
    Status (*getWindowAttributes)(Display*, Window, XWindowAttributes*);
    Bool (*translateCoordinates)(Display*, Window, Window, int, int, int*, int*, Window*);
    int (*moveResizeWindow)(Display*, Window, int, int, unsigned, unsigned);
    int (*raiseWindow)(Display*, Window);
    int (*sync)(Display*, Bool);
};
Xlib x;

template <typename Function> bool find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

// SDL2 has loaded libX11 already when it draws on X11; this takes the same
// library and keeps it to the end.
bool loadXlib() {
    static bool loaded = false;
    if (loaded) {
        return true;
    }
    void* library = dlopen("libX11.so.6", RTLD_NOW);
    loaded = library && find(library, "XInternAtom", &x.internAtom) &&
             find(library, "XGetWindowProperty", &x.getWindowProperty) &&
             find(library, "XFree", &x.free) &&
             find(library, "XGetWindowAttributes", &x.getWindowAttributes) &&
             find(library, "XTranslateCoordinates", &x.translateCoordinates) &&
             find(library, "XMoveResizeWindow", &x.moveResizeWindow) &&
             find(library, "XRaiseWindow", &x.raiseWindow) && find(library, "XSync", &x.sync);
    return loaded;
}

struct CoveredWindow {
    bool covering;
    Display* display;
    Window window;
    int x, y;
    unsigned width, height;
};
CoveredWindow covered;

bool grantsFullscreen(Display* display) {
    Window root = DefaultRootWindow(display);
    Atom supported = x.internAtom(display, "_NET_SUPPORTED", True);
    Atom fullscreen = x.internAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullscreen == None) {
        return false;
    }
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool granted = false;
    if (x.getWindowProperty(display, root, supported, 0, 1024, False, XA_ATOM, &type, &format,
                            &count, &after, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !granted; ++i) {
            granted = atoms[i] == fullscreen;
        }
    }
    if (data) {
        x.free(data);
    }
    return granted;
}

} // namespace

bool toggleCoverWithoutWindowManager() {
    if (covered.covering) {
        x.moveResizeWindow(covered.display, covered.window, covered.x, covered.y, covered.width,
                           covered.height);
        x.sync(covered.display, False);
        covered.covering = false;
        return true;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display ||
        !loadXlib() || grantsFullscreen(info.info.x11.display)) {
        return false;
    }
    Display* display = info.info.x11.display;
    Window window = info.info.x11.window;
    XWindowAttributes now, root;
    Window child;
    if (!x.getWindowAttributes(display, window, &now) ||
        !x.getWindowAttributes(display, DefaultRootWindow(display), &root) ||
        !x.translateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &covered.x,
                                &covered.y, &child)) {
        return false;
    }
    covered = {true,
               display,
               window,
               covered.x,
               covered.y,
               static_cast<unsigned>(now.width),
               static_cast<unsigned>(now.height)};
    x.moveResizeWindow(display, window, 0, 0, static_cast<unsigned>(root.width),
                       static_cast<unsigned>(root.height));
    x.raiseWindow(display, window);
    x.sync(display, False);
    return true;
}
