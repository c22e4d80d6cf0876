#pragma once

#include <cstdio>

// Sound on a desktop (sound_device.cpp).

// Called after SDL_Init, before the game opens its audio. Where SDL's audio
// did not start or cannot open a device, SDL's silent dummy driver takes its
// place, and one line on `report` says so. Where not even that opens, the line
// says that too, and the game's own audio check ends it.
void playOnSilentWithoutSoundDevice(std::FILE* report);
