#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdio>
#include <string>

// The key map a player may write, on a machine with files of its own (a
// desktop, a handheld): where it lies, how it reads, and what is said about a
// line that does not. It changes the input map's keyMap. Key names are SDL's,
// so SDL's video must be running when a map is read.

// The key map file: $HEDGEROW_KEYS when set (a handheld's launcher points it at
// its map), otherwise keys.conf in the user's configuration folder. `named`
// tells which, so that only a file someone named is missed aloud.
std::string keyMapPath(bool* named);

// Read a key map file and put it in force. A missing file is reported only
// when `reportMissing`; a file that cannot be read (a folder, a pipe, no
// permission, too large) is reported and the built-in map stays in force.
void loadKeyMapFile(const char* path, bool reportMissing, std::FILE* report);

// Apply the text of a key map file over the built-in map. One line per button,
// "BUTTON = KEY [KEY ...]", '#' starting a comment; a line that does not parse,
// names an unknown button or key, or gives a key or a button a second time is
// reported once to `report` as "name:line: ..." and ignored. Returns how many
// lines were ignored.
int applyKeyMapText(const char* text, size_t size, const char* name, std::FILE* report);

// A key by its SDL 1.2 name, as SDL_GetKeyName spells it, with '_' for a
// space and in any case ("left_ctrl", "Return"); SDLK_UNKNOWN when there is no
// such key.
SDLKey keyNamed(const char* word, size_t length);
