#pragma once

#include <SDL.h>

// How keys and a pad become the GP2X buttons on every machine with a keyboard
// or a desktop pad (a desktop, a browser, a handheld): the built-in keys, the
// pad's layout, which buttons are held, and which presses belong to the
// desktop's shortcuts. Plain C++ and SDL's key symbols only.

// For every SDL key, the GP2X button it stands for, or -1.
struct KeyMap {
    Sint8 buttonOf[SDLK_LAST];
};

// The key map in force: the built-in one until a key map file is applied.
extern KeyMap keyMap;

// Put the built-in map in force: no modifier keys in it, so that a desktop's
// shortcuts (Alt+Tab, Ctrl+key) never reach the game.
void useBuiltInKeyMap();

// -1 where a key or pad button means nothing to the game.
int buttonForKey(SDLKey key);
// Pad buttons in the fixed layout of the SDL 1.2 compatibility layer's game
// controller mode, mapped by the letters printed on the pad.
int buttonForPad(int padButton);
// What is printed on that pad button ("A", "LB", "D-pad up"); "" past the
// layout's end.
const char* padButtonLabel(int padButton);

// True when a key pressed with the modifiers `mods` (and the keys held in
// `keys`, SDL_GetKeyState's array) is a desktop shortcut: Ctrl, Alt, Meta or
// Super is held and the key map in force gives that modifier no button.
bool shortcutHeld(SDLMod mods, const Uint8* keys);

// Held buttons: true when a pad button that stands for `button` is down on the
// open pad (which may be null), or a key that stands for it is down in `keys`.
// Keys do not count while a desktop shortcut's modifier is held, nor when they
// went down for a shortcut or for another window, until they are let go.
bool padHolds(SDL_Joystick* joystick, int button);
bool keysHold(const Uint8* keys, int button);

// The window gained or lost the keyboard: keys down now (in `keys`) were
// pressed for another window, or their release will go to one.
void keyboardFocusChanged(const Uint8* keys);
// A key went down, as part of a desktop shortcut or not, or up, while the
// window had the keyboard.
void keyWentDown(SDLKey key, bool forShortcut);
void keyWentUp(SDLKey key);
