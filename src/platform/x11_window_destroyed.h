#pragma once

// A window destroyed from outside over X11 (x11_window_destroyed.cpp).

// Called once the display mode is set: from then on an X error on the game's
// window because it is gone no longer ends the process.
void watchForDestroyedWindow();

// True once the game's window has been destroyed from outside.
bool windowDestroyed();
