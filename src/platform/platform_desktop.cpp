#include "compat_failed_init.h"
#include "compat_game_controllers.h"
#include "desktop_clock.h"
#include "desktop_icon.h"
#include "input_map.h"
#include "integer_scaling.h"
#include "key_map_file.h"
#include "platform.h"
#include "screenshot.h"
#include "sound_device.h"
#include "window_scale.h"
#include "x11_fullscreen.h"
#include "x11_window_destroyed.h"

#include <SDL_image.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// A desktop stands in for the console: keys and a pad become GP2X button
// numbers here and nowhere else. The desktop's own keys (fullscreen, screen
// shots), its shortcuts and its requests to close never reach the game.

namespace {

constexpr const char* CAPTION = "Hedgerow";
// How long the caption names a screenshot just taken.
constexpr Uint32 CAPTION_NOTICE_MS = 4000;
// A screen waiting for a press looks at the queue this often: far quicker
// than a key can be pressed and let go, slow enough to leave the processor idle.
constexpr Uint32 INPUT_NAP_MS = 5;
// An unchanged picture is sent to the window again after this long.
constexpr Uint32 RESEND_MS = 1000;

volatile std::sig_atomic_t stopRequested;

void requestStop(int) {
    stopRequested = 1;
}

[[noreturn]] void stopNow() {
    SDL_Quit();
    std::exit(0);
}

// With its window destroyed from outside, SDL's shutdown would wait for the
// window to be unmapped, which can never come: the game ends without it.
[[noreturn]] void stopWithoutWindow() {
    std::fflush(nullptr);
    std::_Exit(0);
}

void stopWhenAsked() {
    if (windowDestroyed()) {
        stopWithoutWindow();
    }
    if (stopRequested) {
        stopNow();
    }
}

// The caption tells of a screenshot for a while, then says the game's name
// again; it is looked at whenever the game looks for input.
bool captionChanged;
Uint32 captionChangedAt;

void tellInCaption(const std::string& text) {
    SDL_WM_SetCaption(text.c_str(), CAPTION);
    captionChanged = true;
    captionChangedAt = desktopClock.ticks();
}

void restoreCaption() {
    if (captionChanged && desktopClock.ticks() - captionChangedAt >= CAPTION_NOTICE_MS) {
        SDL_WM_SetCaption(CAPTION, CAPTION);
        captionChanged = false;
    }
}

// The home folder as "~", so that the caption stays short enough to read.
std::string shortPath(const std::string& path) {
    const char* home = std::getenv("HOME");
    size_t length = home ? std::string(home).size() : 0;
    if (length > 1 && path.compare(0, length, home) == 0 && path[length] == '/') {
        std::string shown = "~";
        shown.append(path, length, std::string::npos);
        return shown;
    }
    return path;
}

void takeScreenshot() {
    std::string failure;
    std::string path = saveScreenshot(SDL_GetVideoSurface(), stderr, &failure);
    tellInCaption(path.empty() ? std::string(CAPTION) + " - no screenshot: " + failure
                               : std::string(CAPTION) + " - screenshot " + shortPath(path));
}

// What the window shows, as the screen's bytes, and when it was last sent.
std::vector<Uint8> shownPixels;
Uint32 shownAt;

void show(SDL_Surface* screen) {
    SDL_Flip(screen);
    size_t size = static_cast<size_t>(screen->pitch) * screen->h;
    shownPixels.resize(size);
    SDL_LockSurface(screen);
    std::memcpy(shownPixels.data(), screen->pixels, size);
    SDL_UnlockSurface(screen);
    shownAt = desktopClock.ticks();
}

// A picture the window already shows is not sent again: scaling it up for the
// window costs a renderer without a graphics card far more than composing it,
// thirty times a second in a battle where nothing moves. It is sent once a
// second all the same, in case the window system lost it without a word.
bool alreadyShown(SDL_Surface* screen) {
    size_t size = static_cast<size_t>(screen->pitch) * screen->h;
    if (shownPixels.size() != size || desktopClock.ticks() - shownAt >= RESEND_MS) {
        return false;
    }
    SDL_LockSurface(screen);
    bool same = std::memcmp(shownPixels.data(), screen->pixels, size) == 0;
    SDL_UnlockSurface(screen);
    return same;
}

// Between two frames the screen holds the picture last shown, so it can be
// shown again whenever the window needs it: after a change of size, or when
// the window system has lost what it showed.
void showAgain() {
    if (SDL_Surface* screen = SDL_GetVideoSurface()) {
        show(screen);
    }
}

// The compatibility layer numbers its releases from 1.2.50 on; the classic
// library ended at 1.2.15.
bool compatibilityLayer() {
    return SDL_Linked_Version()->patch >= 50;
}

void toggleFullscreen() {
    if (!compatibilityLayer() || !toggleCoverWithoutWindowManager()) {
        SDL_WM_ToggleFullScreen(SDL_GetVideoSurface());
    }
    showAgain();
}

// A launcher may ask for fullscreen from the first frame on (a handheld's does,
// with HEDGEROW_FULLSCREEN=1); the picture then goes at the largest whole
// multiple that fits, centred on black, never stretched unevenly. The first
// frame is the first moment the window is there to change.
bool fullscreenAsked;

void enterAskedFullscreen() {
    fullscreenAsked = false;
    scaleByWholeMultiples();
    if (!layerWindowFullscreen()) {
        toggleFullscreen();
    }
}

// Turn one desktop event into the game's, or swallow it (false).
bool translate(SDL_Event* event) {
    switch (event->type) {
    case SDL_QUIT:
        stopNow();
    case SDL_VIDEOEXPOSE:
    case SDL_VIDEORESIZE:
        showAgain();
        return false;
    case SDL_ACTIVEEVENT:
        if (event->active.state & SDL_APPINPUTFOCUS) {
            keyboardFocusChanged(SDL_GetKeyState(nullptr));
        }
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = event->type == SDL_KEYDOWN;
        SDLKey key = event->key.keysym.sym;
        bool shortcut = down && shortcutHeld(event->key.keysym.mod, SDL_GetKeyState(nullptr));
        down ? keyWentDown(key, shortcut) : keyWentUp(key);
        if (key == SDLK_F11 || key == SDLK_F12) {
            if (down) {
                key == SDLK_F11 ? toggleFullscreen() : takeScreenshot();
            }
            return false;
        }
        int button = buttonForKey(key);
        if (button < 0) {
            return true;
        }
        if (shortcut) {
            return false;
        }
        makeButtonEvent(event, button, down);
        return true;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        int button = buttonForPad(event->jbutton.button);
        if (button < 0) {
            return false;
        }
        makeButtonEvent(event, button, event->type == SDL_JOYBUTTONDOWN);
        return true;
    }
    default:
        return true;
    }
}

// The classic library reaches for its video device here without looking, so
// with no video there is no icon: SDL_SetVideoMode will tell the player why.
void setIcon() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        return;
    }
    SDL_RWops* stream =
        SDL_RWFromMem(const_cast<unsigned char*>(hedgerowIcon), static_cast<int>(hedgerowIconSize));
    SDL_Surface* icon = IMG_Load_RW(stream, 1);
    if (icon) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }
}

// Where no display can be opened, SDL falls back to drawing nowhere (SDL 2's
// offscreen driver) or in characters into the terminal (the classic
// library's text drivers), and the game would wait, unseen or unplayable, for
// a press that never comes: unless someone asked for such a driver, say so and
// stop, as where there is no display at all.
constexpr const char* NO_WINDOW_DRIVERS[] = {"offscreen", "dummy", "caca", "aalib"};

void refuseToDrawNowhere() {
    char driver[32] = "";
    if (std::getenv("SDL_VIDEODRIVER") || !SDL_VideoDriverName(driver, sizeof driver)) {
        return;
    }
    bool windowless = false;
    for (const char* name : NO_WINDOW_DRIVERS) {
        windowless = windowless || std::strcmp(driver, name) == 0;
    }
    if (windowless) {
        SDL_Quit();
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "hedgerow: no display could be opened (DISPLAY is %s%s%s): start it from a "
                     "desktop session, or set DISPLAY to your X display\n",
                     display ? "\"" : "not set", display ? display : "", display ? "\"" : "");
        std::exit(1);
    }
}

bool setAndNotEmpty(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0];
}

// Without any display to open a window on, SDL would fall back to drawing
// nowhere: say what is missing and what to do, before anything starts. A
// player who names a video driver makes the choice for SDL.
void refuseWithoutDisplay() {
    if (setAndNotEmpty("SDL_VIDEODRIVER") || setAndNotEmpty("DISPLAY") ||
        setAndNotEmpty("WAYLAND_DISPLAY")) {
        return;
    }
    std::fputs("hedgerow: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): start it from "
               "a desktop session, or set DISPLAY to your X display\n",
               stderr);
    std::exit(1);
}

// SDL_Init stops everything when one part fails: the video and the pads
// start again on their own, so that a sound driver that fails costs no more
// than the sound. Video that cannot start at all ends the game here, with
// SDL's own words after the name every line of the game's starts with.
void startWhatSdlInitLeftOut() {
    if (!startStoppedSubsystems(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "hedgerow: SDL's video cannot start: %s\n", SDL_GetError());
        std::exit(1);
    }
    startStoppedSubsystems(SDL_INIT_JOYSTICK);
}

// The window at the largest whole multiple of the screen that the desktop
// has room for, every pixel a sharp square, unless the player chose a scale.
void fitWindowToDesktop() {
    if (setAndNotEmpty("SDL12COMPAT_WINDOW_SCALING")) {
        return;
    }
    if (int scale = desktopWindowScale()) {
        setenv("SDL12COMPAT_WINDOW_SCALING", std::to_string(scale).c_str(), 1);
    }
}

// The first frame is the first moment the window is there to watch.
bool watchingWindow;

} // namespace

// The SDL 1.2 compatibility layer reads its settings as SDL starts: sharp
// pixels, and every pad in one layout, mapped by the letters printed on it. A
// value the player set stays; the classic library reads none of them. The
// window's scale waits for SDL, which knows the desktop's size.
void platformPrepare() {
    refuseWithoutDisplay();
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
}

// After SDL_Init, so that our handlers take the place of SDL's own; the layer
// reads the window's scale as the display mode is set, which comes next.
void platformStart() {
    startWhatSdlInitLeftOut();
    refuseToDrawNowhere();
    playOnSilentWithoutSoundDevice(stderr);
    fitWindowToDesktop();
    startGameControllerEvents();
    SDL_WM_SetCaption(CAPTION, CAPTION);
    setIcon();
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    const char* fullscreen = std::getenv("HEDGEROW_FULLSCREEN");
    fullscreenAsked = fullscreen && std::strcmp(fullscreen, "1") == 0;
    bool named = false;
    std::string keys = keyMapPath(&named);
    if (!keys.empty()) {
        loadKeyMapFile(keys.c_str(), named, stderr);
    }
}

int pollInput(SDL_Event* event) {
    stopWhenAsked();
    restoreCaption();
    if (!event) {
        return SDL_PollEvent(nullptr);
    }
    while (SDL_PollEvent(event)) {
        if (translate(event)) {
            return 1;
        }
    }
    return 0;
}

void awaitInput() {
    SDL_Delay(INPUT_NAP_MS);
}

void updateButtons() {
    SDL_JoystickUpdate();
}

Uint8 buttonHeld(SDL_Joystick* joystick, int button) {
    return padHolds(joystick, button) || keysHold(SDL_GetKeyState(nullptr), button) ? 1 : 0;
}

void presentScreen(SDL_Surface* screen) {
    if (!watchingWindow) {
        watchingWindow = true;
        watchForDestroyedWindow();
    }
    if (fullscreenAsked) {
        enterAskedFullscreen();
    }
    if (!alreadyShown(screen)) {
        show(screen);
    }
}

namespace {

// The last reading the game was given: the tick its pacing wait waits for is
// counted from it, not from a later reading that may have turned since.
Uint32 ticksGiven;

} // namespace

Uint32 readTicks() {
    stopWhenAsked();
    ticksGiven = desktopClock.ticks();
    return ticksGiven;
}

// The whole rest asleep, up to the tick itself: the wait's next reading of the
// clock finds it there.
void awaitTicks(Uint32 remaining) {
    restUntilTick(ticksGiven + remaining);
}
