#pragma once

#include <SDL.h>

// Starting again what a failed SDL_Init left stopped (compat_failed_init.cpp).

// Called after SDL_Init: starts the parts of SDL in `subsystems` that are not
// running. Returns whether they all run; SDL_GetError says why not.
bool startStoppedSubsystems(Uint32 subsystems);
