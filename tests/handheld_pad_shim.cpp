#include "virtual_pad.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

// Preloaded by the handheld test into everything the port's launch script
// starts; only the game calls what it defines. In the game it plugs in a
// virtual SDL2 pad before SDL starts, then, whenever the game looks at its
// queue, takes the test's next orders from the file HEDGEROW_PAD_ORDERS names,
// which the test appends to: one a line, "press N", "hold N" or "release N",
// with N a button as SDL2 numbers a game controller's, or "await frame",
// which keeps the orders after it until the game has shown a new frame. It links no SDL
// library itself, so that the shell and the tools it is loaded into start as
// they would without it.

namespace {

template <typename Function> Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool plugged;
long ordersRead;
int framesShown;
// The frames shown when an "await frame" was read, or -1.
int awaitingAfter = -1;

void obey(const char* line) {
    char order[16];
    int button = -1;
    if (std::strcmp(line, "await frame") == 0) {
        awaitingAfter = framesShown;
    } else if (std::sscanf(line, "%15s %d", order, &button) != 2 || button < 0) {
        std::fprintf(stderr, "pad shim: cannot follow '%s'\n", line);
    } else if (std::strcmp(order, "press") == 0) {
        tapVirtualPadButton(button);
    } else if (std::strcmp(order, "hold") == 0) {
        setVirtualPadButton(button, true);
    } else if (std::strcmp(order, "release") == 0) {
        setVirtualPadButton(button, false);
    } else {
        std::fprintf(stderr, "pad shim: no order '%s'\n", order);
    }
}

// The whole lines added since the last look.
void takeOrders() {
    const char* path = std::getenv("HEDGEROW_PAD_ORDERS");
    std::FILE* file = path && plugged ? std::fopen(path, "r") : nullptr;
    if (!file) {
        return;
    }
    char line[64];
    if (awaitingAfter >= 0 && framesShown > awaitingAfter) {
        awaitingAfter = -1;
    }
    if (awaitingAfter < 0 && std::fseek(file, ordersRead, SEEK_SET) == 0) {
        while (awaitingAfter < 0 && std::fgets(line, sizeof line, file) &&
               std::strchr(line, '\n')) {
            ordersRead += static_cast<long>(std::strlen(line));
            *std::strchr(line, '\n') = '\0';
            std::fprintf(stderr, "pad shim: %s\n", line);
            obey(line);
        }
    }
    std::fclose(file);
}

// The pad's GUID, as SDL2 names it in a mapping.
void tellGuid() {
    struct Guid {
        Uint8 data[16];
    };
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    auto deviceGuid =
        sdl2 ? reinterpret_cast<Guid (*)(int)>(dlsym(sdl2, "SDL_JoystickGetDeviceGUID")) : nullptr;
    auto guidString =
        sdl2
            ? reinterpret_cast<void (*)(Guid, char*, int)>(dlsym(sdl2, "SDL_JoystickGetGUIDString"))
            : nullptr;
    if (deviceGuid && guidString) {
        char text[33];
        guidString(deviceGuid(0), text, sizeof text);
        std::fprintf(stderr, "pad shim: the pad's GUID is %s\n", text);
    }
    if (sdl2) {
        dlclose(sdl2);
    }
}

} // namespace

extern "C" int SDL_Init(Uint32 flags) {
    plugged = attachVirtualPad();
    std::fprintf(stderr, "pad shim: %s, process %d\n",
                 plugged ? "a virtual pad is plugged in" : "no virtual pad could be plugged in",
                 static_cast<int>(getpid()));
    if (plugged) {
        tellGuid();
    }
    return real<int (*)(Uint32)>("SDL_Init")(flags);
}

extern "C" int SDL_Flip(SDL_Surface* screen) {
    ++framesShown;
    return real<int (*)(SDL_Surface*)>("SDL_Flip")(screen);
}

extern "C" int SDL_PollEvent(SDL_Event* event) {
    takeOrders();
    return real<int (*)(SDL_Event*)>("SDL_PollEvent")(event);
}
