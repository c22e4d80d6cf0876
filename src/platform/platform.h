#pragma once

#include "buttons.h"

#include <SDL.h>

// The wall between the game and the machine it runs on. The game takes its
// presses, held buttons and time only from here. One source file per machine
// implements it, and the build links one: the GP2X console
// (platform_gp2x.cpp), a desktop (platform_desktop.cpp), a browser
// (platform_web.cpp), a Linux handheld, and the test script
// (platform_script.cpp) that the tests and the replay tool run the game on.

// Called by main first of all, before SDL_Init: where a machine sets what SDL
// reads as it starts, or ends the program when it has nowhere to show it.
void platformPrepare();

// Called by main right after SDL_Init, before the display mode is set.
void platformStart();

// SDL_PollEvent for the game: presses arrive as SDL_JOYBUTTONDOWN events with
// the GP2X button number in `jbutton.button`, whatever produced them. A null
// event only pumps the event sources, as with SDL_PollEvent.
int pollInput(SDL_Event* event);

// Called by a screen that has found the queue empty and keeps waiting for the
// player; it polls again straight after. The console goes straight back to
// polling, a desktop rests a few milliseconds first, and a test script gives
// the next input here.
void awaitInput();

// Called at the start of every battle pass, where the console's joystick
// state is refreshed (SDL_JoystickUpdate).
void updateButtons();

// Non-zero while the button is held down, like SDL_JoystickGetButton on the
// console's joystick; the game takes only the low 8 bits of the answer.
Uint8 buttonHeld(SDL_Joystick* joystick, int button);

// Show the composed frame: SDL_Flip of the display surface.
void presentScreen(SDL_Surface* screen);

// Milliseconds since SDL started, as SDL_GetTicks counts them.
Uint32 readTicks();

// Called by the battle's pacing wait between two readings of the clock, with
// the milliseconds still to wait after the first (at least 1). It may give the
// processor back until then, never longer; the wait reads the clock again
// straight after. The console spins, as it always has: nothing happens there.
void awaitTicks(Uint32 remaining);
