#!/bin/bash
# Run by scripts/handheld inside its Debian 11 build root: builds the SDL 1.2
# libraries the port carries for aarch64 into PREFIX, from the sources
# unpacked in SRC: the SDL 1.2 compatibility layer (which finds the firmware's
# SDL2 at run time), SDL_image with PNG only, SDL_mixer with no music format
# (the game opens the sound device and plays nothing), and libpng, which
# SDL_image and the game's screenshots need and a firmware may lack.
# Usage: build-libraries.sh SRC PREFIX
set -euo pipefail
src="$1" prefix="$2"
triplet=aarch64-linux-gnu
cc=("$triplet-gcc" -O2 -fPIC -fvisibility=default)
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/SDL" "$prefix/licences" "$src/build"

# Each library finds the others in its own folder, whoever loads it.
cmake -S "$src/sdl12-compat" -B "$src/build/sdl12-compat" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$src/aarch64-linux-gnu.cmake" -DSDL12TESTS=OFF -DSDL12DEVEL=ON \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
cmake --build "$src/build/sdl12-compat" -j"$(nproc)" >/dev/null
cmake --install "$src/build/sdl12-compat" >/dev/null
cp "$src/sdl12-compat/LICENSE.txt" "$prefix/licences/sdl12-compat.txt"

# libpng as Debian 11 built it, beside the libraries that need it.
cp -L "/usr/lib/$triplet/libpng16.so.16" "$prefix/lib/"
cp /usr/share/doc/libpng16-16/copyright "$prefix/licences/libpng.txt"

image="$src/SDL_image"
"${cc[@]}" -shared -DLOAD_PNG -I"$prefix/include/SDL" -o "$prefix/lib/libSDL_image-1.2.so.0" \
    -Wl,-soname,libSDL_image-1.2.so.0 -Wl,--no-undefined -Wl,-rpath,'$ORIGIN' \
    "$image"/IMG.c "$image"/IMG_{bmp,gif,jpg,lbm,pcx,png,pnm,tga,tif,webp,xcf,xpm,xv,xxx}.c \
    -L"$prefix/lib" -lSDL -lpng16 -lz
cp "$image/SDL_image.h" "$prefix/include/SDL/"
cp "$image/COPYING" "$prefix/licences/SDL_image.txt"

mixer="$src/sdl-mixer"
"${cc[@]}" -shared -I"$prefix/include/SDL" -o "$prefix/lib/libSDL_mixer-1.2.so.0" \
    -Wl,-soname,libSDL_mixer-1.2.so.0 -Wl,--no-undefined -Wl,-rpath,'$ORIGIN' \
    "$mixer"/{mixer,music,effects_internal,effect_position,effect_stereoreverse,load_aiff,load_voc}.c \
    -L"$prefix/lib" -lSDL -lm
cp "$mixer/SDL_mixer.h" "$prefix/include/SDL/"
cp "$mixer/COPYING" "$prefix/licences/SDL_mixer.txt"

for name in SDL_image SDL_mixer; do
    ln -sf "lib$name-1.2.so.0" "$prefix/lib/lib$name.so"
done
cat >"$prefix/lib/pkgconfig/sdl.pc" <<PC
Name: sdl
Description: SDL 1.2 (the compatibility layer over the firmware's SDL2)
Version: 1.2.60
Cflags: -I$prefix/include/SDL -D_GNU_SOURCE=1 -D_REENTRANT
Libs: -L$prefix/lib -lSDL
PC
cat >"$prefix/lib/pkgconfig/SDL_image.pc" <<PC
Name: SDL_image
Description: SDL_image 1.2, PNG only
Version: 1.2.12
Requires: sdl
Cflags: -I$prefix/include/SDL
Libs: -L$prefix/lib -lSDL_image
PC
cat >"$prefix/lib/pkgconfig/SDL_mixer.pc" <<PC
Name: SDL_mixer
Description: SDL_mixer 1.2, no music formats
Version: 1.2.12
Requires: sdl
Cflags: -I$prefix/include/SDL
Libs: -L$prefix/lib -lSDL_mixer
PC
