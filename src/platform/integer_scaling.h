#pragma once

// Whole multiples for a fullscreen picture (integer_scaling.cpp).

// Called once the display mode is set. Has the picture scaled to the screen
// by the largest whole multiple that fits, centred on black, from now on and
// across fullscreen toggles. False, with nothing changed, where SDL 1.2 runs
// on no SDL2 (the classic library) or that SDL2 cannot.
bool scaleByWholeMultiples();

// True when the SDL2 window under the compatibility layer is fullscreen
// already, as a handheld's KMS/DRM driver may make every window.
bool layerWindowFullscreen();
