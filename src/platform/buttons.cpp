/*
 * Turns button names into numbers and back by a linear scan of BUTTON_NAMES, and builds the
 * joystick event in which a press or release reaches the game.
 */
#include "buttons.h"

const ButtonName BUTTON_NAMES[BUTTON_COUNT] = {
    {"UP", BUTTON_UP},
    {"DOWN", BUTTON_DOWN},
    {"LEFT", BUTTON_LEFT},
    {"RIGHT", BUTTON_RIGHT},
    {"START", BUTTON_START},
    {"SELECT", BUTTON_SELECT},
    {"L", BUTTON_L},
    {"R", BUTTON_R},
    {"A", BUTTON_A},
    {"B", BUTTON_B},
    {"X", BUTTON_X},
    {"Y", BUTTON_Y},
    {"UPLEFT", BUTTON_UP_LEFT},
    {"DOWNLEFT", BUTTON_DOWN_LEFT},
    {"DOWNRIGHT", BUTTON_DOWN_RIGHT},
    {"UPRIGHT", BUTTON_UP_RIGHT},
};

int buttonNamed(std::string_view name) {
    for (const ButtonName& b : BUTTON_NAMES) {
        // The match is exact and case-sensitive, so "up" finds nothing and the lookup returns -1.
        if (name == b.name) {
            return b.button;
        }
    }
    return -1;
}

const char* buttonName(int button) {
    for (const ButtonName& b : BUTTON_NAMES) {
        if (b.button == button) {
            return b.name;
        }
    }
    return "?";
}

void makeButtonEvent(SDL_Event* event, int button, bool pressed) {
    event->type = pressed ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event->jbutton.which = 0;
    // The narrowing to Uint8 keeps every button number from 0 to BUTTON_COUNT - 1 unchanged.
    event->jbutton.button = static_cast<Uint8>(button);
    event->jbutton.state = pressed ? SDL_PRESSED : SDL_RELEASED;
}
