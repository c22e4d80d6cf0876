# Cross-compiling for 32-bit ARM Linux, hard float, with Debian's
# arm-linux-gnueabihf compiler against Debian's armhf packages installed
# side by side with the machine's own (multiarch). scripts/test-arm uses it
# to run the tests under qemu-arm
# (the arm preset of CMakePresets.json).
#
# For the console's own toolchain, copy this file and change the triplet, the
# compilers and the places of the libraries; the console's compiler must
# understand C++20.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(HEDGEROW_TRIPLET arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${HEDGEROW_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${HEDGEROW_TRIPLET}-g++)

# Libraries are looked for in /usr/lib/arm-linux-gnueabihf, never in the
# machine's own /usr/lib/x86_64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE ${HEDGEROW_TRIPLET})
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
# pkg-config reads the armhf .pc files. SDL_mixer's armhf -dev package cannot
# stand beside the machine's own (one of its dependencies is not multiarch),
# so the armhf library comes alone: its .pc file is the machine's own with the
# library's folder moved to the armhf one, and its link name points at the
# armhf library, both kept in the build folder so that configuring it again,
# by hand too, finds the same.
# The compiler's checks read this file again, in the same process, where
# neither is needed: they leave the environment alone.
set(HEDGEROW_PKG_CONFIG_LIBDIR /usr/lib/${HEDGEROW_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
get_property(HEDGEROW_IN_TRY_COMPILE GLOBAL PROPERTY IN_TRY_COMPILE)
if(HEDGEROW_IN_TRY_COMPILE)
elseif(NOT EXISTS /usr/lib/${HEDGEROW_TRIPLET}/pkgconfig/SDL_mixer.pc
       AND EXISTS /usr/lib/${HEDGEROW_TRIPLET}/libSDL_mixer-1.2.so.0)
  execute_process(COMMAND pkg-config --path SDL_mixer OUTPUT_VARIABLE HEDGEROW_HOST_MIXER_PC
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${HEDGEROW_HOST_MIXER_PC}")
    message(FATAL_ERROR "SDL_mixer for armhf needs the machine's own libsdl-mixer1.2-dev")
  endif()
  set(HEDGEROW_ARMHF_OVERLAY ${CMAKE_BINARY_DIR}/armhf-overlay)
  file(READ "${HEDGEROW_HOST_MIXER_PC}" HEDGEROW_MIXER_PC)
  string(REGEX REPLACE "\nlibdir=[^\n]*" "\nlibdir=${HEDGEROW_ARMHF_OVERLAY}/lib"
    HEDGEROW_MIXER_PC "\n${HEDGEROW_MIXER_PC}")
  file(WRITE ${HEDGEROW_ARMHF_OVERLAY}/pkgconfig/SDL_mixer.pc "${HEDGEROW_MIXER_PC}")
  file(MAKE_DIRECTORY ${HEDGEROW_ARMHF_OVERLAY}/lib)
  file(CREATE_LINK /usr/lib/${HEDGEROW_TRIPLET}/libSDL_mixer-1.2.so.0
    ${HEDGEROW_ARMHF_OVERLAY}/lib/libSDL_mixer.so SYMBOLIC)
  set(ENV{PKG_CONFIG_LIBDIR} ${HEDGEROW_ARMHF_OVERLAY}/pkgconfig:${HEDGEROW_PKG_CONFIG_LIBDIR})
else()
  set(ENV{PKG_CONFIG_LIBDIR} ${HEDGEROW_PKG_CONFIG_LIBDIR})
endif()

# Test programs built here run under user-mode emulation, with the armhf
# loader and C library of the multiarch packages, the ones SDL was built
# against. Pointing qemu at the cross compiler's own folder instead (-L
# /usr/arm-linux-gnueabihf) pairs that folder's loader with the multiarch C
# library, and the first thread SDL starts crashes.
find_program(HEDGEROW_QEMU_ARM qemu-arm)
if(HEDGEROW_QEMU_ARM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HEDGEROW_QEMU_ARM})
endif()
