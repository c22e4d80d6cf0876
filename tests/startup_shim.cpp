#include "virtual_pad.h"

#include <SDL.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

// Preloaded into the real game by the start-up tests. It writes down, one a
// line, into the file that HEDGEROW_CALLS names, what the game asks of SDL and
// of the system at start-up and shutdown, and how SDL itself stands then; it
// presses Return on the splash and Down, Down, Return in the main menu, as a
// player at the keyboard would, or START, DOWN, DOWN, START on a pad it plugs
// in when HEDGEROW_PRESS_ON_PAD is set, saying how the layer took it in; and it stands in for a
// launcher that cannot be started, whatever the machine has at that path. It
// stands in as well for a display without the game's mode
// (HEDGEROW_REFUSE_MODE) and a machine where no sound device opens at all, not
// even SDL's silent one (HEDGEROW_REFUSE_AUDIO), each refused with that
// variable's text as SDL's error.

namespace {

void note(const char* format, ...) {
    const char* path = std::getenv("HEDGEROW_CALLS");
    std::FILE* file = path ? std::fopen(path, "a") : nullptr;
    if (!file) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    std::fclose(file);
}

template <typename Function> Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void typeKey(SDLKey key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

// SDL2's numbers of a game controller's buttons.
constexpr int PAD_START = 6;
constexpr int PAD_DOWN = 12;

bool onPad() {
    return std::getenv("HEDGEROW_PRESS_ON_PAD") != nullptr;
}

void press(SDLKey key, int padButton) {
    onPad() ? tapVirtualPadButton(padButton) : typeKey(key);
}

int flips;

// Presses are in the queue before the game next looks at it, so a game that
// keeps finding it empty after them never received them.
constexpr int EMPTY_POLLS_AFTER_PRESSES = 1000;
int emptyPolls;

} // namespace

extern "C" int SDL_Init(Uint32 flags) {
    if (onPad() && !attachVirtualPad()) {
        note("no pad could be plugged in\n");
    }
    return real<int (*)(Uint32)>("SDL_Init")(flags);
}

extern "C" int SDL_PollEvent(SDL_Event* event) {
    int found = real<int (*)(SDL_Event*)>("SDL_PollEvent")(event);
    if (event && !found && flips > 0 && ++emptyPolls == EMPTY_POLLS_AFTER_PRESSES) {
        note("the presses never arrived\n");
        std::_Exit(3);
    }
    return found;
}

extern "C" SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    if (const char* refusal = std::getenv("HEDGEROW_REFUSE_MODE")) {
        SDL_SetError("%s", refusal);
        return nullptr;
    }
    SDL_Surface* screen = real<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode")(
        width, height, bpp, flags);
    note("SDL_SetVideoMode %d %d %d %#x\n", width, height, bpp, static_cast<unsigned>(flags));
    if (screen) {
        note("screen %dx%d, %d bits a pixel\n", screen->w, screen->h, screen->format->BitsPerPixel);
    }
    return screen;
}

extern "C" int SDL_OpenAudio(SDL_AudioSpec* wanted, SDL_AudioSpec* obtained) {
    if (const char* refusal = std::getenv("HEDGEROW_REFUSE_AUDIO")) {
        SDL_SetError("%s", refusal);
        return -1;
    }
    return real<int (*)(SDL_AudioSpec*, SDL_AudioSpec*)>("SDL_OpenAudio")(wanted, obtained);
}

extern "C" int SDL_ShowCursor(int toggle) {
    note("SDL_ShowCursor %d\n", toggle);
    return real<int (*)(int)>("SDL_ShowCursor")(toggle);
}

// How the layer took the pad in, once the game has opened it.
extern "C" SDL_Joystick* SDL_JoystickOpen(int index) {
    SDL_Joystick* joystick = real<SDL_Joystick* (*)(int)>("SDL_JoystickOpen")(index);
    if (onPad()) {
        note("pad opened as %s\n",
             virtualPadIsGameController() ? "a game controller" : "a plain joystick");
    }
    return joystick;
}

// The first frame is the splash, the second the main menu.
extern "C" int SDL_Flip(SDL_Surface* screen) {
    int result = real<int (*)(SDL_Surface*)>("SDL_Flip")(screen);
    emptyPolls = 0;
    if (++flips == 1) {
        press(SDLK_RETURN, PAD_START);
    } else if (flips == 2) {
        press(SDLK_DOWN, PAD_DOWN);
        press(SDLK_DOWN, PAD_DOWN);
        press(SDLK_RETURN, PAD_START);
    }
    return result;
}

extern "C" void SDL_Quit() {
    int shown = real<int (*)(int)>("SDL_ShowCursor")(SDL_QUERY);
    note("pointer %s at SDL_Quit\n", shown == SDL_DISABLE ? "hidden" : "shown");
    if (SDL_Surface* screen = SDL_GetVideoSurface()) {
        note("screen %d bits a pixel at SDL_Quit\n", screen->format->BitsPerPixel);
    }
    real<void (*)()>("SDL_Quit")();
    note("SDL_Quit\n");
}

extern "C" int chdir(const char* path) {
    note("chdir %s\n", path);
    return real<int (*)(const char*)>("chdir")(path);
}

extern "C" int execl(const char* path, const char* argument, ...) {
    note("execl %s", path);
    va_list more;
    va_start(more, argument);
    for (const char* a = argument; a; a = va_arg(more, const char*)) {
        note(" %s", a);
    }
    va_end(more);
    note("\n");
    errno = ENOENT;
    return -1;
}
