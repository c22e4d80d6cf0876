#pragma once

// A pad of SDL2's game controller type, made by SDL2's own virtual joystick
// driver inside the SDL2 that the SDL 1.2 compatibility layer runs on: to the
// game and to the layer it is a player's pad. Its buttons are numbered as SDL2
// numbers a game controller's: A 0, B 1, X 2, Y 3, BACK 4, GUIDE 5, START 6,
// the sticks 7 and 8, LB 9, RB 10, the D-pad up, down, left, right 11 to 14,
// then MISC1, four paddles and the touchpad, 15 to 20.

// True when the SDL 1.2 in use is the compatibility layer, with the SDL2 it
// runs on in the process. The classic library never is, even where other
// libraries (SDL_mixer's) bring an SDL2 of their own into the process.
bool compatibilityLayerOnSdl2();

// Plugs the pad in. The layer counts pads only in SDL_Init, so this comes
// before it. False, with nothing done, where SDL 1.2 runs on no SDL2 or that
// SDL2 cannot make such a pad.
bool attachVirtualPad();

// True when the layer has opened the pad as SDL2's game controller, which it
// does only in its game controller mode, where every pad has one layout.
bool virtualPadIsGameController();

// Presses or lets go of a button. SDL2 takes the change in the next time it
// looks at its pads: an SDL_PollEvent or SDL_JoystickUpdate.
void setVirtualPadButton(int button, bool down);

// Presses a button and lets it go, and has SDL2 look at its pads after each,
// so that both events wait in the queue when this returns.
void tapVirtualPadButton(int button);
