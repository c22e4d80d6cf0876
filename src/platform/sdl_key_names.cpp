#include "sdl_key_names.h"

#include <cstring>

// The compatibility layer's table of names has one slip: it calls the
// semicolon key ");", where the classic library, whose names the layer
// copies, says ";". Players write ";", as both libraries' other names would
// lead them to. This mend can go once SDL_GetKeyName(SDLK_SEMICOLON) says ";"
// on every compatibility layer the game is built on (Debian 12's 1.2.60 does
// not); the key names test shows which one a library says.
const char* sdlKeyName(SDLKey key) {
    const char* name = SDL_GetKeyName(key);
    if (key == SDLK_SEMICOLON && std::strcmp(name, ");") == 0) {
        return ";";
    }
    return std::strcmp(name, "unknown key") == 0 ? nullptr : name;
}
