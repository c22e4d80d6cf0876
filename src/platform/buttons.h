#pragma once

#include <SDL.h>

#include <string_view>

// The GP2X button numbers, as joystick 0 reports them on the console. Every
// other source of input (keyboard, desktop pad, test script) is turned into
// these numbers by the platform layer before the game sees it.
inline constexpr int BUTTON_UP = 0;
inline constexpr int BUTTON_UP_LEFT = 1;
inline constexpr int BUTTON_LEFT = 2;
inline constexpr int BUTTON_DOWN_LEFT = 3;
inline constexpr int BUTTON_DOWN = 4;
inline constexpr int BUTTON_DOWN_RIGHT = 5;
inline constexpr int BUTTON_RIGHT = 6;
inline constexpr int BUTTON_UP_RIGHT = 7;
inline constexpr int BUTTON_START = 8;
inline constexpr int BUTTON_SELECT = 9;
inline constexpr int BUTTON_L = 10;
inline constexpr int BUTTON_R = 11;
inline constexpr int BUTTON_A = 12;
inline constexpr int BUTTON_B = 13;
inline constexpr int BUTTON_Y = 14;
inline constexpr int BUTTON_X = 15;
inline constexpr int BUTTON_COUNT = 16;

struct ButtonName {
    const char* name;
    int button;
};

// Every button by the name key maps, replay scripts and the written controls
// give it: first the twelve controls a player can press on their own, in the
// order players read them, then the D-pad's diagonals.
extern const ButtonName BUTTON_NAMES[BUTTON_COUNT];
// How many of BUTTON_NAMES are controls of their own; the rest are positions
// of the D-pad between two of them.
inline constexpr int CONTROL_COUNT = 12;

// The button of that name, written exactly as in BUTTON_NAMES; -1 for none.
int buttonNamed(std::string_view name);
// The name of a button number; "?" for a number that is no button.
const char* buttonName(int button);

// Make `event` the game's press or release of `button`, as the console's
// joystick 0 reports it: the one shape in which a press reaches the game.
void makeButtonEvent(SDL_Event* event, int button, bool pressed);
