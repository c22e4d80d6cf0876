#pragma once

#include <SDL.h>

#include <cstdio>

// Write a surface (any pixel format) as an 8-bit RGB PNG without time stamp,
// so that the same frame always gives the same file. Returns false on failure.
bool writeSurfacePng(SDL_Surface* surface, const char* path);
// The same into a file already open for writing, which is left open.
bool writeSurfacePngTo(SDL_Surface* surface, std::FILE* file);
