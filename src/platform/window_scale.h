#pragma once

// The window's scale on a desktop (window_scale.cpp).

// The largest whole multiple of the 320x240 screen whose window, with room
// for a window manager's title bar and borders, fits a usable area of
// `width` x `height` pixels; 1 where not even that fits.
int scaleThatFits(int width, int height);

// Called after SDL_Init, before the display mode is set: the scale that fits
// the usable area of the desktop SDL draws on (the window manager's work area
// where it names one, the screen otherwise), or 0 where SDL 1.2 cannot tell
// (the classic library, which opens its window at 320x240 whatever it is told).
int desktopWindowScale();
