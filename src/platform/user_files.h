#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

// The files a desktop keeps for its user: the key map a player may write and
// the screenshots. Only the desktop layer reads or writes them.

// A folder of the user's by the XDG rules: $VARIABLE when it holds an absolute
// path, otherwise `fallback` under the home folder; "" when there is no home.
std::string userFolder(const char* variable, const char* fallback);

// The key map file: $HEDGEROW_KEYS when set (a handheld's launcher points it at
// its map), otherwise keys.conf in the user's configuration folder. `named`
// tells which, so that only a file someone named is missed aloud.
std::string keyMapPath(bool* named);

// Read a key map file and put it in force. A missing file is reported only
// when `reportMissing`; a file that cannot be read (a folder, a pipe, no
// permission, too large) is reported and the built-in map stays in force.
void loadKeyMapFile(const char* path, bool reportMissing, std::FILE* report);

// Write the picture on the screen as a new PNG in the user's screenshot
// folder, made when missing. Returns the path written, or "" after one line on
// `report` saying why not.
std::string saveScreenshot(SDL_Surface* screen, std::FILE* report);
