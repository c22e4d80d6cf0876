#include "input_map.h"

#include "buttons.h"

namespace {

struct KeyButton {
    SDLKey key;
    int button;
};

// The built-in map, and the controls as players read them (the README, the
// manual page and the launcher's help are checked against it). Space, Tab and
// Backspace are what today's Linux handhelds send for X, L and R; their other
// buttons arrive as Ctrl, Alt and Shift, which a desktop keeps for its
// shortcuts (packaging/keys-handheld.conf has them all).
constexpr KeyButton BUILT_IN_KEYS[] = {
    {SDLK_UP, BUTTON_UP},       {SDLK_LEFT, BUTTON_LEFT},    {SDLK_DOWN, BUTTON_DOWN},
    {SDLK_RIGHT, BUTTON_RIGHT}, {SDLK_RETURN, BUTTON_START}, {SDLK_ESCAPE, BUTTON_SELECT},
    {SDLK_l, BUTTON_L},         {SDLK_r, BUTTON_R},          {SDLK_a, BUTTON_A},
    {SDLK_b, BUTTON_B},         {SDLK_y, BUTTON_Y},          {SDLK_x, BUTTON_X},
    {SDLK_TAB, BUTTON_L},       {SDLK_BACKSPACE, BUTTON_R},  {SDLK_SPACE, BUTTON_X},
};

struct PadButton {
    const char* label;
    int button;
};

// Indexed by SDL2's number of a game controller's button; the buttons past
// the D-pad (share, paddles, touchpad) do nothing.
constexpr PadButton PAD_LAYOUT[] = {
    {"A", BUTTON_A},
    {"B", BUTTON_B},
    {"X", BUTTON_X},
    {"Y", BUTTON_Y},
    {"BACK", BUTTON_SELECT},
    {"GUIDE", -1},
    {"START", BUTTON_START},
    {"left stick", -1},
    {"right stick", -1},
    {"LB", BUTTON_L},
    {"RB", BUTTON_R},
    {"D-pad up", BUTTON_UP},
    {"D-pad down", BUTTON_DOWN},
    {"D-pad left", BUTTON_LEFT},
    {"D-pad right", BUTTON_RIGHT},
};
constexpr int PAD_BUTTONS = sizeof PAD_LAYOUT / sizeof PAD_LAYOUT[0];

// The modifiers a desktop uses for its shortcuts, with the flag SDL sets in a
// key event while each is down (Super has none in SDL 1.2).
struct Modifier {
    SDLKey key;
    int flag;
};
const Modifier SHORTCUT_MODIFIERS[] = {
    {SDLK_LCTRL, KMOD_LCTRL}, {SDLK_RCTRL, KMOD_RCTRL}, {SDLK_LALT, KMOD_LALT},
    {SDLK_RALT, KMOD_RALT},   {SDLK_LMETA, KMOD_LMETA}, {SDLK_RMETA, KMOD_RMETA},
    {SDLK_LSUPER, 0},         {SDLK_RSUPER, 0},
};

constexpr KeyMap builtInKeyMap() {
    KeyMap map{};
    for (Sint8& b : map.buttonOf) {
        b = -1;
    }
    for (const KeyButton& k : BUILT_IN_KEYS) {
        map.buttonOf[k.key] = static_cast<Sint8>(k.button);
    }
    return map;
}
constexpr KeyMap BUILT_IN_KEY_MAP = builtInKeyMap();

// Keys that went down for a desktop shortcut or for another window: they hold
// nothing until they are let go, whichever key of a shortcut is let go first.
bool notForTheGame[SDLK_LAST];

} // namespace

constinit KeyMap keyMap = BUILT_IN_KEY_MAP;

void useBuiltInKeyMap() {
    keyMap = BUILT_IN_KEY_MAP;
}

int buttonForKey(SDLKey key) {
    return key > SDLK_UNKNOWN && key < SDLK_LAST ? keyMap.buttonOf[key] : -1;
}

int buttonForPad(int padButton) {
    return padButton >= 0 && padButton < PAD_BUTTONS ? PAD_LAYOUT[padButton].button : -1;
}

const char* padButtonLabel(int padButton) {
    return padButton >= 0 && padButton < PAD_BUTTONS ? PAD_LAYOUT[padButton].label : "";
}

bool shortcutHeld(SDLMod mods, const Uint8* keys) {
    for (const Modifier& m : SHORTCUT_MODIFIERS) {
        bool down = m.flag ? (mods & m.flag) != 0 : keys[m.key] != 0;
        if (down && keyMap.buttonOf[m.key] < 0) {
            return true;
        }
    }
    return false;
}

bool padHolds(SDL_Joystick* joystick, int button) {
    if (!joystick) {
        return false;
    }
    for (int pad = 0; pad < PAD_BUTTONS; ++pad) {
        if (PAD_LAYOUT[pad].button == button && SDL_JoystickGetButton(joystick, pad)) {
            return true;
        }
    }
    return false;
}

bool keysHold(const Uint8* keys, int button) {
    for (const Modifier& m : SHORTCUT_MODIFIERS) {
        if (keys[m.key] && keyMap.buttonOf[m.key] < 0) {
            return false;
        }
    }
    for (int key = 0; key < SDLK_LAST; ++key) {
        if (keyMap.buttonOf[key] == button && keys[key] && !notForTheGame[key]) {
            return true;
        }
    }
    return false;
}

void keyboardFocusChanged(const Uint8* keys) {
    for (int key = 0; key < SDLK_LAST; ++key) {
        notForTheGame[key] = keys[key] != 0;
    }
}

void keyWentDown(SDLKey key, bool forShortcut) {
    if (key > SDLK_UNKNOWN && key < SDLK_LAST) {
        notForTheGame[key] = forShortcut;
    }
}

void keyWentUp(SDLKey key) {
    if (key > SDLK_UNKNOWN && key < SDLK_LAST) {
        notForTheGame[key] = false;
    }
}
