#pragma once

#include <SDL.h>

// SDL 1.2's name of a key, as SDL_GetKeyName spells it; NULL for a key SDL
// has no name for. The classic library knows its names only while its video
// subsystem runs.
const char* sdlKeyName(SDLKey key);
