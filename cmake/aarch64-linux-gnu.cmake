# Cross-compiling for 64-bit ARM Linux with Debian 11's aarch64-linux-gnu
# compiler, inside the Debian 11 build root that scripts/handheld makes: g++ 10
# and glibc 2.31, so that the port runs on the handhelds' oldest firmwares.
# The SDL 1.2 compatibility layer, SDL_image and SDL_mixer the port carries
# are built into HEDGEROW_HANDHELD_PREFIX first; everything else comes from
# the root's arm64 packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(HEDGEROW_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${HEDGEROW_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${HEDGEROW_TRIPLET}-g++)

set(CMAKE_LIBRARY_ARCHITECTURE ${HEDGEROW_TRIPLET})
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR}
    "$ENV{HEDGEROW_HANDHELD_PREFIX}/lib/pkgconfig:/usr/lib/${HEDGEROW_TRIPLET}/pkgconfig:/usr/share/pkgconfig")
