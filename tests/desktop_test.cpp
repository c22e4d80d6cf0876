#include "platform/buttons.h"
#include "platform/desktop_clock.h"
#include "platform/input_map.h"
#include "platform/key_map_file.h"
#include "platform/platform.h"

#include <SDL.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Every picture the desktop layer sends to the window, counted on its way to
// SDL (the tests are linked with --wrap=SDL_Flip).
extern "C" int __real_SDL_Flip(SDL_Surface* screen);
namespace {
int flips;
} // namespace
extern "C" int __wrap_SDL_Flip(SDL_Surface* screen) {
    ++flips;
    return __real_SDL_Flip(screen);
}

namespace {

// What the game sees of one desktop event, through the desktop layer.
struct Seen {
    bool any;
    Uint8 type;
    int button;
};

Seen pollOne() {
    SDL_Event event;
    if (!pollInput(&event)) {
        return {false, 0, -1};
    }
    bool isButton = event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP;
    return {true, event.type, isButton ? event.jbutton.button : -1};
}

void pushKey(SDLKey key, bool down, SDLMod mods = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mods;
    SDL_PushEvent(&e);
}

void pushFocusChange(Uint8 focus, bool gained) {
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.gain = gained ? 1 : 0;
    e.active.state = focus;
    SDL_PushEvent(&e);
}

// The desktop's count of milliseconds, as the test sets it.
Uint32 ticksNow;
Uint32 testTicks() {
    return ticksNow;
}

void pushPad(int padButton, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = 0;
    e.jbutton.button = static_cast<Uint8>(padButton);
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

struct Mapping {
    const char* meaning;
    int from; // an SDLKey or a pad button
    int button;
};

void PrintTo(const Mapping& m, std::ostream* os) {
    *os << m.meaning;
}

class Desktop : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
        // One screen for the whole run, as in the game: under the
        // compatibility layer every mode set again keeps a block of SDL 2's
        // for good, which the leak check of the sanitized run reports.
        if (!SDL_GetVideoSurface()) {
            SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
        }
    }
    DesktopClock real = desktopClock;
    void SetUp() override {
        useBuiltInKeyMap();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    void TearDown() override {
        desktopClock = real;
        useBuiltInKeyMap();
    }
};

class Keys : public Desktop, public ::testing::WithParamInterface<Mapping> {};
class Pad : public Desktop, public ::testing::WithParamInterface<Mapping> {};

// A mapped key's press and release reach the game as the button's press and release.
TEST_P(Keys, ArriveAsTheirButton) {
    const Mapping& m = GetParam();
    EXPECT_EQ(m.button, buttonForKey(static_cast<SDLKey>(m.from)));
    pushKey(static_cast<SDLKey>(m.from), true);
    pushKey(static_cast<SDLKey>(m.from), false);
    Seen down = pollOne();
    Seen up = pollOne();
    EXPECT_EQ(SDL_JOYBUTTONDOWN, down.type);
    EXPECT_EQ(m.button, down.button);
    EXPECT_EQ(SDL_JOYBUTTONUP, up.type);
    EXPECT_EQ(m.button, up.button);
}

INSTANTIATE_TEST_SUITE_P(
    FixedMap, Keys,
    ::testing::Values(Mapping{"Up", SDLK_UP, BUTTON_UP}, Mapping{"Left", SDLK_LEFT, BUTTON_LEFT},
                      Mapping{"Down", SDLK_DOWN, BUTTON_DOWN},
                      Mapping{"Right", SDLK_RIGHT, BUTTON_RIGHT},
                      Mapping{"Return", SDLK_RETURN, BUTTON_START},
                      Mapping{"Escape", SDLK_ESCAPE, BUTTON_SELECT}, Mapping{"L", SDLK_l, BUTTON_L},
                      Mapping{"R", SDLK_r, BUTTON_R}, Mapping{"A", SDLK_a, BUTTON_A},
                      Mapping{"B", SDLK_b, BUTTON_B}, Mapping{"Y", SDLK_y, BUTTON_Y},
                      Mapping{"X", SDLK_x, BUTTON_X}, Mapping{"TabIsL", SDLK_TAB, BUTTON_L},
                      Mapping{"BackspaceIsR", SDLK_BACKSPACE, BUTTON_R},
                      Mapping{"SpaceIsX", SDLK_SPACE, BUTTON_X}),
    [](const auto& info) { return std::string(info.param.meaning); });

// Pads arrive in the compatibility layer's controller layout and are mapped by
// the letters printed on them; a button the game has no use for never arrives,
// so that it cannot pass for a GP2X button of the same number.
TEST_P(Pad, ArrivesAsTheButtonOfTheSameLetter) {
    const Mapping& m = GetParam();
    EXPECT_EQ(m.button, buttonForPad(m.from));
    pushPad(m.from, true);
    pushPad(m.from, false);
    if (m.button < 0) {
        EXPECT_FALSE(pollOne().any);
        return;
    }
    Seen down = pollOne();
    Seen up = pollOne();
    EXPECT_EQ(SDL_JOYBUTTONDOWN, down.type);
    EXPECT_EQ(m.button, down.button);
    EXPECT_EQ(SDL_JOYBUTTONUP, up.type);
    EXPECT_EQ(m.button, up.button);
}

INSTANTIATE_TEST_SUITE_P(
    ControllerLayout, Pad,
    ::testing::Values(Mapping{"A", 0, BUTTON_A}, Mapping{"B", 1, BUTTON_B},
                      Mapping{"X", 2, BUTTON_X}, Mapping{"Y", 3, BUTTON_Y},
                      Mapping{"BackIsSelect", 4, BUTTON_SELECT}, Mapping{"Guide", 5, -1},
                      Mapping{"Start", 6, BUTTON_START}, Mapping{"LeftStick", 7, -1},
                      Mapping{"RightStickIsNotStart", 8, -1}, Mapping{"LbIsL", 9, BUTTON_L},
                      Mapping{"RbIsR", 10, BUTTON_R}, Mapping{"DpadUp", 11, BUTTON_UP},
                      Mapping{"DpadDown", 12, BUTTON_DOWN}, Mapping{"DpadLeft", 13, BUTTON_LEFT},
                      Mapping{"DpadRight", 14, BUTTON_RIGHT}, Mapping{"Beyond", 15, -1}),
    [](const auto& info) { return std::string(info.param.meaning); });

TEST_F(Desktop, FullscreenAndScreenshotKeysNeverReachTheGame) {
    pushKey(SDLK_F12, true);
    pushKey(SDLK_F12, false);
    pushKey(SDLK_F11, false);
    pushKey(SDLK_q, true);
    Seen other = pollOne();
    EXPECT_EQ(SDL_KEYDOWN, other.type)
        << "an unmapped key passes as it is, for the game to discard";
    EXPECT_FALSE(pollOne().any);
}

// The window is sent a picture only when it differs from the one it shows,
// and an unchanged one again once a second.
TEST_F(Desktop, AnUnchangedPictureIsSentAgainOnlyEachSecond) {
    desktopClock.ticks = testTicks;
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 248));
    ticksNow = 70000;
    presentScreen(screen);
    SDL_Rect dot{319, 239, 1, 1};
    SDL_FillRect(screen, &dot, SDL_MapRGB(screen->format, 248, 252, 0));
    struct Step {
        Uint32 at;
        bool change;
        int sent;
        const char* meaning;
    };
    const Step steps[] = {
        {70001, false, 1, "a changed picture is sent at once"},
        {70500, false, 0, "the same picture is not sent again"},
        {71000, false, 0, "nor 999 ms after it was sent"},
        {71001, false, 1, "but a second after it was sent"},
        {71002, false, 0, "and not again for another second"},
        {71003, true, 1, "a changed picture is sent at once, whenever"},
    };
    for (const Step& step : steps) {
        ticksNow = step.at;
        if (step.change) {
            SDL_Rect corner{0, 0, 1, 1};
            SDL_FillRect(screen, &corner, SDL_MapRGB(screen->format, 248, 0, 0));
        }
        flips = 0;
        presentScreen(screen);
        EXPECT_EQ(step.sent, flips) << step.meaning;
    }
}

// For four seconds the caption names the shot just taken; then it is the
// game's name again.
TEST_F(Desktop, TheCaptionNamesAScreenshotForFourSeconds) {
    char templ[] = "/tmp/hedgerow-caption-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(templ));
    std::string home = templ;
    const char* realHome = std::getenv("HOME");
    std::string savedHome = realHome ? realHome : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    desktopClock.ticks = testTicks;
    auto caption = [] {
        char* title = nullptr;
        char* icon = nullptr;
        SDL_WM_GetCaption(&title, &icon);
        return std::string(title ? title : "");
    };
    ticksNow = 90000;
    pushKey(SDLK_F12, true);
    EXPECT_FALSE(pollOne().any);
    std::string named = caption();
    EXPECT_EQ("Hedgerow - screenshot ~/.local/share/hedgerow/screenshots/hedgerow-",
              named.substr(0, 67))
        << named;
    ticksNow = 93999;
    EXPECT_FALSE(pollOne().any);
    EXPECT_EQ(named, caption()) << "3.999 s after the shot";
    ticksNow = 94000;
    EXPECT_FALSE(pollOne().any);
    EXPECT_EQ("Hedgerow", caption()) << "4 s after the shot";
    realHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
    std::string command = "rm -rf '" + home + "'";
    EXPECT_EQ(0, std::system(command.c_str()));
}

struct ModifierCase {
    const char* meaning;
    bool handheldMap;
    SDLKey key;
    SDLMod mods;
    SDLKey superDown; // in SDL's own key state, which alone tells of Super
    int button;       // what the press reaches the game as; -1 for nothing
};

void PrintTo(const ModifierCase& c, std::ostream* os) {
    *os << c.meaning;
}

class Modifiers : public Desktop, public ::testing::WithParamInterface<ModifierCase> {};

// A key pressed with Ctrl, Alt, Meta or Super down, left or right, is a
// desktop shortcut and never reaches the game, unless the map in force makes
// that modifier a button: then the modifier presses its button, and keys
// pressed with it reach the game as well.
TEST_P(Modifiers, MakeShortcutsUnlessTheMapMakesThemButtons) {
    const ModifierCase& c = GetParam();
    if (c.handheldMap) {
        loadKeyMapFile(HEDGEROW_SOURCE_DIR "/packaging/keys-handheld.conf", true, stderr);
    }
    Uint8* sdlKeys = SDL_GetKeyState(nullptr);
    if (c.superDown != SDLK_UNKNOWN) {
        sdlKeys[c.superDown] = 1;
    }
    pushKey(c.key, true, c.mods);
    Seen seen = pollOne();
    if (c.superDown != SDLK_UNKNOWN) {
        sdlKeys[c.superDown] = 0;
    }
    pushKey(c.key, false, c.mods);
    while (pollOne().any) {
    }
    if (c.button < 0) {
        EXPECT_FALSE(seen.any) << "a shortcut reached the game as button " << seen.button;
        return;
    }
    EXPECT_EQ(SDL_JOYBUTTONDOWN, seen.type);
    EXPECT_EQ(c.button, seen.button);
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, Modifiers,
    ::testing::Values(ModifierCase{"LeftCtrl", false, SDLK_RETURN, KMOD_LCTRL, SDLK_UNKNOWN, -1},
                      ModifierCase{"RightCtrl", false, SDLK_RETURN, KMOD_RCTRL, SDLK_UNKNOWN, -1},
                      ModifierCase{"LeftAlt", false, SDLK_RETURN, KMOD_LALT, SDLK_UNKNOWN, -1},
                      ModifierCase{"RightAlt", false, SDLK_RETURN, KMOD_RALT, SDLK_UNKNOWN, -1},
                      ModifierCase{"LeftMeta", false, SDLK_RETURN, KMOD_LMETA, SDLK_UNKNOWN, -1},
                      ModifierCase{"RightMeta", false, SDLK_RETURN, KMOD_RMETA, SDLK_UNKNOWN, -1},
                      ModifierCase{"LeftSuper", false, SDLK_RETURN, KMOD_NONE, SDLK_LSUPER, -1},
                      ModifierCase{"RightSuper", false, SDLK_RETURN, KMOD_NONE, SDLK_RSUPER, -1},
                      ModifierCase{"ShiftIsNoShortcut", false, SDLK_RETURN, KMOD_LSHIFT,
                                   SDLK_UNKNOWN, BUTTON_START},
                      ModifierCase{"HandheldLeftCtrlPressesA", true, SDLK_LCTRL, KMOD_LCTRL,
                                   SDLK_UNKNOWN, BUTTON_A},
                      ModifierCase{"HandheldLeftAltPressesB", true, SDLK_LALT, KMOD_LALT,
                                   SDLK_UNKNOWN, BUTTON_B},
                      ModifierCase{"HandheldReturnWithLeftCtrlIsStart", true, SDLK_RETURN,
                                   KMOD_LCTRL, SDLK_UNKNOWN, BUTTON_START},
                      ModifierCase{"HandheldRightCtrlStaysTheDesktops", true, SDLK_RETURN,
                                   KMOD_RCTRL, SDLK_UNKNOWN, -1},
                      ModifierCase{"HandheldRightAltStaysTheDesktops", true, SDLK_RETURN, KMOD_RALT,
                                   SDLK_UNKNOWN, -1},
                      ModifierCase{"HandheldRightMetaStaysTheDesktops", true, SDLK_RETURN,
                                   KMOD_RMETA, SDLK_UNKNOWN, -1}),
    [](const auto& info) { return std::string(info.param.meaning); });

// A key that SDL holds down when the window loses the keyboard (its release
// will go to another window) holds nothing until it is pressed again here; a
// change of the mouse's focus alone changes nothing. Pushed here, the focus
// event reaches the desktop layer whatever the library under it does with a
// real one.
TEST_F(Desktop, KeysDownWhenTheWindowLosesTheKeyboardHoldNothing) {
    Uint8* sdlKeys = SDL_GetKeyState(nullptr);
    sdlKeys[SDLK_r] = 1;
    EXPECT_EQ(1, buttonHeld(nullptr, BUTTON_R));
    pushFocusChange(SDL_APPMOUSEFOCUS, false);
    EXPECT_EQ(SDL_ACTIVEEVENT, pollOne().type);
    EXPECT_EQ(1, buttonHeld(nullptr, BUTTON_R)) << "the mouse left the window";
    pushFocusChange(SDL_APPINPUTFOCUS, false);
    EXPECT_EQ(SDL_ACTIVEEVENT, pollOne().type);
    EXPECT_EQ(0, buttonHeld(nullptr, BUTTON_R)) << "the keyboard left the window";
    pushFocusChange(SDL_APPINPUTFOCUS, true);
    pollOne();
    EXPECT_EQ(0, buttonHeld(nullptr, BUTTON_R)) << "the keyboard came back, R still down";
    pushKey(SDLK_r, true);
    EXPECT_EQ(BUTTON_R, pollOne().button);
    EXPECT_EQ(1, buttonHeld(nullptr, BUTTON_R)) << "R pressed again in the window";
    sdlKeys[SDLK_r] = 0;
    pushKey(SDLK_r, false);
    pollOne();
}

} // namespace
