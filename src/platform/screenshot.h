#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

// Write the picture on the screen as a new PNG in the user's screenshot
// folder, made when missing. Returns the path written, or "" after one line on
// `report` saying why not, with the reason alone, short enough for a caption,
// in `failure`.
std::string saveScreenshot(SDL_Surface* screen, std::FILE* report, std::string* failure);
