#pragma once

// Called once SDL has started, before the game opens joystick 0: lets the
// SDL 1.2 compatibility layer's game controller mode pass on a pad's presses.
void startGameControllerEvents();
