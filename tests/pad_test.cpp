#include "platform/platform.h"
#include "virtual_pad.h"

#include <SDL.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A press or a release as the game sees it through the desktop layer.
struct ButtonEvent {
    Uint8 type;
    int button;
    bool operator==(const ButtonEvent&) const = default;
};

void PrintTo(const ButtonEvent& e, std::ostream* os) {
    *os << (e.type == SDL_JOYBUTTONDOWN ? "press " : "release ") << e.button;
}

// Every press and release the game is given until it finds the queue empty.
std::vector<ButtonEvent> buttonEvents() {
    std::vector<ButtonEvent> seen;
    SDL_Event event;
    while (pollInput(&event)) {
        if (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) {
            seen.push_back({event.type, event.jbutton.button});
        }
    }
    return seen;
}

SDL_Joystick* joystick;

// The GP2X buttons held, by the game's numbers, as a battle pass reads them.
std::vector<int> held() {
    updateButtons();
    std::vector<int> buttons;
    for (int button = 0; button < 16; ++button) {
        if (buttonHeld(joystick, button)) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

struct PadButton {
    const char* name;
    // As SDL2 numbers a game controller's buttons.
    int controllerButton;
    // The GP2X button it stands for, or -1 for none.
    int gp2xButton;
};

void PrintTo(const PadButton& b, std::ostream* os) {
    *os << b.name;
}

// A player's pad as the desktop meets it: one that SDL2 knows as a game
// controller, plugged in before the game starts, with the launcher's setting
// that brings every pad in that one layout; the game starts as its main does.
// SDL runs to the end of the process, as in the other desktop tests: the
// layer's SDL_Quit loses blocks of the video mode's, which the sanitizer run
// would report against the test.
class Pad : public ::testing::TestWithParam<PadButton> {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
        // SDL2 drops a pad's presses while none of its windows has the
        // keyboard, and no window of the dummy driver ever has it.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
        unsetenv("HEDGEROW_KEYS");
        attached = attachVirtualPad();
        if (attached) {
            SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
            platformStart();
            joystick = SDL_JoystickOpen(0);
            SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
        }
    }
    void SetUp() override {
        if (!attached) {
            GTEST_SKIP() << "this SDL 1.2 runs on no SDL2 that can make a virtual pad";
        }
        ASSERT_EQ(1, SDL_NumJoysticks());
        ASSERT_NE(nullptr, joystick);
        buttonEvents();
    }
    static bool attached;
};
bool Pad::attached;

// Each press of a button reaches the game once, as the GP2X button of the
// same letter or place, and the button is held until it is let go; the
// buttons the console lacks neither press nor hold anything.
TEST_P(Pad, PressesArriveAndButtonsHoldAsOnTheConsole) {
    const PadButton& b = GetParam();
    setVirtualPadButton(b.controllerButton, true);
    std::vector<ButtonEvent> pressed = buttonEvents();
    std::vector<int> heldDown = held();
    setVirtualPadButton(b.controllerButton, false);
    std::vector<ButtonEvent> released = buttonEvents();
    std::vector<int> heldUp = held();
    using Events = std::vector<ButtonEvent>;
    using Buttons = std::vector<int>;
    bool used = b.gp2xButton >= 0;
    Events press = used ? Events{{SDL_JOYBUTTONDOWN, b.gp2xButton}} : Events{};
    Events release = used ? Events{{SDL_JOYBUTTONUP, b.gp2xButton}} : Events{};
    EXPECT_EQ(press, pressed);
    EXPECT_EQ(used ? Buttons{b.gp2xButton} : Buttons{}, heldDown);
    EXPECT_EQ(release, released);
    EXPECT_EQ(Buttons{}, heldUp);
}

INSTANTIATE_TEST_SUITE_P(
    ControllerLayout, Pad,
    ::testing::Values(
        PadButton{"A", 0, 12}, PadButton{"B", 1, 13}, PadButton{"X", 2, 15}, PadButton{"Y", 3, 14},
        PadButton{"BackIsSelect", 4, 9}, PadButton{"Guide", 5, -1}, PadButton{"Start", 6, 8},
        PadButton{"LeftStick", 7, -1}, PadButton{"RightStick", 8, -1}, PadButton{"LbIsL", 9, 10},
        PadButton{"RbIsR", 10, 11}, PadButton{"DpadUp", 11, 0}, PadButton{"DpadDown", 12, 4},
        PadButton{"DpadLeft", 13, 2}, PadButton{"DpadRight", 14, 6}, PadButton{"Misc", 15, -1},
        PadButton{"Paddle1", 16, -1}, PadButton{"Paddle2", 17, -1}, PadButton{"Paddle3", 18, -1},
        PadButton{"Paddle4", 19, -1}, PadButton{"Touchpad", 20, -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
