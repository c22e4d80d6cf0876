#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

// Write the picture on the screen as a new PNG in the user's screenshot
// folder, made when missing. Returns the path written, or "" after one line on
// `report` saying why not.
std::string saveScreenshot(SDL_Surface* screen, std::FILE* report);
