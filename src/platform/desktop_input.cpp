#include "desktop_input.h"

#include "buttons.h"

// The desktop's tables, apart from the rest of the desktop layer so that any
// machine with a keyboard can share them.

namespace {

struct KeyButton {
    SDLKey key;
    int button;
};

// The fixed key map. The second group serves today's Linux handhelds, whose
// buttons arrive as these keys.
const KeyButton KEY_MAP[] = {
    {SDLK_UP, BUTTON_UP},       {SDLK_LEFT, BUTTON_LEFT},    {SDLK_DOWN, BUTTON_DOWN},
    {SDLK_RIGHT, BUTTON_RIGHT}, {SDLK_RETURN, BUTTON_START}, {SDLK_ESCAPE, BUTTON_SELECT},
    {SDLK_l, BUTTON_L},         {SDLK_r, BUTTON_R},          {SDLK_a, BUTTON_A},
    {SDLK_b, BUTTON_B},         {SDLK_y, BUTTON_Y},          {SDLK_x, BUTTON_X},
    {SDLK_TAB, BUTTON_L},       {SDLK_BACKSPACE, BUTTON_R},  {SDLK_LCTRL, BUTTON_A},
    {SDLK_LALT, BUTTON_B},      {SDLK_LSHIFT, BUTTON_Y},     {SDLK_SPACE, BUTTON_X},
};

// Indexed by pad button: A, B, X, Y, BACK, GUIDE, START, the two sticks, LB,
// RB, then the D-pad up, down, left, right.
const int PAD_MAP[] = {
    BUTTON_A, BUTTON_B, BUTTON_X, BUTTON_Y,  BUTTON_SELECT, -1,          BUTTON_START, -1,
    -1,       BUTTON_L, BUTTON_R, BUTTON_UP, BUTTON_DOWN,   BUTTON_LEFT, BUTTON_RIGHT,
};
constexpr int PAD_BUTTONS = sizeof PAD_MAP / sizeof PAD_MAP[0];

} // namespace

int buttonForKey(SDLKey key) {
    for (const KeyButton& k : KEY_MAP) {
        if (k.key == key) {
            return k.button;
        }
    }
    return -1;
}

int buttonForPad(int padButton) {
    return padButton >= 0 && padButton < PAD_BUTTONS ? PAD_MAP[padButton] : -1;
}

bool padHolds(SDL_Joystick* joystick, int button) {
    if (!joystick) {
        return false;
    }
    for (int pad = 0; pad < PAD_BUTTONS; ++pad) {
        if (PAD_MAP[pad] == button && SDL_JoystickGetButton(joystick, pad)) {
            return true;
        }
    }
    return false;
}

bool keysHold(const Uint8* keys, int button) {
    for (const KeyButton& k : KEY_MAP) {
        if (k.button == button && keys[k.key]) {
            return true;
        }
    }
    return false;
}
