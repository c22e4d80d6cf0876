#pragma once

// Fullscreen over X11 where no window manager grants it (x11_fullscreen.cpp).

// Called for the player's fullscreen toggle, on the compatibility layer only.
// On X11 without a window manager that grants fullscreen, the window is moved
// over the whole screen, or given back its place and size if it already
// covers it, and the answer is true. Elsewhere nothing is done and the answer
// is false: the toggle is SDL's.
bool toggleCoverWithoutWindowManager();
