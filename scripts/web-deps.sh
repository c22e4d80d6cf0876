# The browser build's libraries, compiled with emscripten into a cache outside
# the source tree: zlib, libpng, SDL2, SDL_mixer 1.2 from Debian's source
# packages, sdl12-compat and SDL_image 1.2 from ../shared/vendor/ (or
# upstream). Sourced by scripts/web, after lib.sh; web_deps sets
# HEDGEROW_WEB_DEPS to the folder the game links against.

HEDGEROW_WEB_CACHE="${HEDGEROW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hedgerow-web}"
WEB_PINS="$HEDGEROW_ROOT/packaging/web/sources.sha256"
WEB_FILE_PINS="$HEDGEROW_ROOT/packaging/web/upstream-files.sha256"
WEB_PATCHES="$HEDGEROW_ROOT/packaging/web/patches"
WEB_DEBIAN_SOURCES=(libsdl2=2.26.5+dfsg-1 zlib=1:1.2.13.dfsg-1 libpng1.6=1.6.39-2+deb12u5
    sdl-mixer1.2=1.2.12-17)
WEB_VENDOR="$HEDGEROW_ROOT/../shared/vendor"
WEB_SDL12_COMPAT=sdl12-compat-1.2.60
WEB_SDL_IMAGE=SDL_image-1.2-2ffb2e3e1eba
WEB_SDL12_COMPAT_URL=https://github.com/libsdl-org/sdl12-compat/archive/refs/tags/release-1.2.60.tar.gz
WEB_SDL_IMAGE_URL=https://github.com/libsdl-org/SDL_image/archive/2ffb2e3e1eba.tar.gz

web_pinned() { grep -v '^#' "$1"; }

# Debian's source packages through a private apt configuration kept in the
# cache: the machine's own archives, with deb-src lines for bookworm main,
# and nothing of the machine's apt set-up changed.
web_fetch_debian_sources() {
    local downloads="$1"
    local apt="$HEDGEROW_WEB_CACHE/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 2>/dev/null |
        awk '$2 == "bookworm" && $3 == "main" { print "deb-src " $1 " bookworm main" }' |
        sort -u >"$apt/sources.list"
    if [ ! -s "$apt/sources.list" ]; then
        echo "scripts/web: apt knows no archive of Debian 12 (bookworm) main to take the sources from" >&2
        exit 1
    fi
    local options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1)
    [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
    apt-get -qq "${options[@]}" update
    (cd "$downloads" && apt-get -qq "${options[@]}" source --download-only "${WEB_DEBIAN_SOURCES[@]}")
}

# The upstream archive of the same tag or commit, when ../shared/vendor/ is
# not beside the clone. Its own bytes are not those of the vendor archive, so
# the files the build reads from it are checked one by one after unpacking.
web_fetch_upstream() {
    local url="$1" out="$2"
    echo "scripts/web: no $WEB_VENDOR; fetching $url"
    curl -fsSL --retry 3 -o "$out.part" "$url"
    mv "$out.part" "$out"
}

web_fetch_sources() {
    local downloads="$HEDGEROW_WEB_CACHE/downloads"
    mkdir -p "$downloads"
    local missing=0 name
    for name in $(web_pinned "$WEB_PINS" | awk '$2 ~ /\.(dsc|xz|gz|bz2)$/ && $2 !~ /^(sdl12-compat|SDL_image)/ { print $2 }'); do
        [ -f "$downloads/$name" ] || missing=1
    done
    [ "$missing" -eq 0 ] || web_fetch_debian_sources "$downloads"
    for name in "$WEB_SDL12_COMPAT.tar.gz" "$WEB_SDL_IMAGE.tar.gz"; do
        if [ -f "$downloads/$name" ] || [ -f "$downloads/upstream-$name" ]; then
            continue
        fi
        if [ -d "$WEB_VENDOR" ]; then
            cp "$WEB_VENDOR/$name" "$downloads/$name"
        elif [ "$name" = "$WEB_SDL12_COMPAT.tar.gz" ]; then
            web_fetch_upstream "$WEB_SDL12_COMPAT_URL" "$downloads/upstream-$name"
        else
            web_fetch_upstream "$WEB_SDL_IMAGE_URL" "$downloads/upstream-$name"
        fi
    done
    # Every file that is there must be the pinned one; an upstream archive is
    # held to its files instead.
    local pins
    pins="$(web_pinned "$WEB_PINS" | while read -r sum file; do
        [ -f "$downloads/$file" ] && echo "$sum  $file"
    done)"
    if ! (cd "$downloads" && echo "$pins" | sha256sum --quiet --strict -c -); then
        echo "scripts/web: a download in $downloads does not match packaging/web/sources.sha256 (remove it to fetch it again)" >&2
        exit 1
    fi
}

# unpack ARCHIVE DIR: an archive's single top folder becomes DIR.
web_unpack() {
    local archive="$1" dir="$2"
    mkdir -p "$dir.tmp"
    tar -xf "$archive" -C "$dir.tmp"
    mv "$dir.tmp"/* "$dir"
    rmdir "$dir.tmp"
}

web_unpack_sources() {
    local downloads="$HEDGEROW_WEB_CACHE/downloads" src="$1"
    local dsc
    for dsc in $(web_pinned "$WEB_PINS" | awk '$2 ~ /\.dsc$/ { print $2 }'); do
        # Checked above, by our own pins; the signature needs keys we do not keep.
        (cd "$src" && dpkg-source --no-check -x "$downloads/$dsc" >/dev/null)
    done
    local name
    for name in "$WEB_SDL12_COMPAT" "$WEB_SDL_IMAGE"; do
        if [ -f "$downloads/$name.tar.gz" ]; then
            web_unpack "$downloads/$name.tar.gz" "$src/${name%%-1.2*}"
        else
            web_unpack "$downloads/upstream-$name.tar.gz" "$src/${name%%-1.2*}"
        fi
    done
    if ! (cd "$src" && web_pinned "$WEB_FILE_PINS" | sha256sum --quiet --strict -c -); then
        echo "scripts/web: the sdl12-compat or SDL_image sources differ from packaging/web/upstream-files.sha256" >&2
        exit 1
    fi
    (cd "$src/sdl12-compat" && patch -s -p1 <"$WEB_PATCHES/sdl12-compat-linked-sdl2.patch")
    (cd "$src"/libsdl2-* && patch -s -p1 <"$WEB_PATCHES/sdl2-renamed-create-thread.patch")
}

# web_library NAME PREFIX FLAGS... -- SOURCES...: one static archive, in
# PREFIX/lib, compiled in the build folder beside PREFIX.
web_library() {
    local name="$1" out="$2"
    local objects_dir="$out/../build/$name"
    shift 2
    local flags=()
    while [ "$1" != "--" ]; do
        flags+=("$1")
        shift
    done
    shift
    local objects=() source object
    mkdir -p "$objects_dir"
    for source in "$@"; do
        object="$objects_dir/$(basename "${source%.c}").o"
        emcc -O2 "${flags[@]}" -c "$source" -o "$object"
        objects+=("$object")
    done
    emar rcs "$out/lib/lib$name.a" "${objects[@]}"
}

web_build_libraries() {
    local src="$1" build="$2" prefix="$3"
    mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/SDL" "$build"

    # No gz* files: nothing here reads or writes .gz files.
    local zlib=("$src"/zlib-*)
    web_library hedgerow-z "$prefix" -- "$zlib"/{adler32,compress,crc32,deflate,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
    cp "$zlib"/zlib.h "$zlib"/zconf.h "$prefix/include/"

    local png=("$src"/libpng1.6-*)
    cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
    web_library hedgerow-png "$prefix" -I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -- \
        "$png"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
    cp "$png"/png.h "$png"/pngconf.h "$png"/pnglibconf.h "$prefix/include/"

    # SDL2 built twice in one folder: the first build names the SDL_ symbols
    # it defines, the second renames every one of them to SDL2_ through a
    # header forced into every file (empty the first time). No OpenGL: the
    # picture goes to the page's canvas through SDL's software renderer. And
    # not its table for turning 16-bit pixels into 32-bit ones, which rounds
    # some greens one lower than SDL_GetRGB does: without it the canvas holds
    # the very colours that a screenshot of the game holds.
    local sdl2=("$src"/libsdl2-*)
    local names="$build/sdl2_renamed.h"
    : >"$names"
    emcmake cmake -S "$sdl2" -B "$build/sdl2" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
        -DSDL_TEST=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DCMAKE_C_FLAGS="-include $names -DSDL_HAVE_BLIT_N_RGB565=0" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DCMAKE_INSTALL_PREFIX="$build/sdl2-install" >/dev/null
    cmake --build "$build/sdl2" -j"$(nproc)" >/dev/null
    {
        echo "#define SDL2_NAMES_RENAMED 1"
        emnm --defined-only --extern-only "$build/sdl2/libSDL2.a" 2>/dev/null |
            awk '$3 ~ /^SDL_[A-Za-z0-9_]+$/ { print "#define " $3 " SDL2_" substr($3, 5) }' | sort -u
    } >"$names.new"
    mv "$names.new" "$names"
    cmake --build "$build/sdl2" -j"$(nproc)" >/dev/null
    cmake --install "$build/sdl2" >/dev/null
    cp "$build/sdl2-install/lib/libSDL2.a" "$prefix/lib/libhedgerow-sdl2.a"
    if emnm --defined-only --extern-only "$prefix/lib/libhedgerow-sdl2.a" 2>/dev/null |
        awk '$3 ~ /^SDL_/ { found = 1 } END { exit !found }'; then
        echo "scripts/web: SDL2 still defines names of SDL 1.2 after its renaming" >&2
        exit 1
    fi

    local compat="$src/sdl12-compat"
    web_library hedgerow-sdl12 "$prefix" -DSDL12COMPAT_LINKED_SDL2 \
        -I"$build/sdl2-install/include/SDL2" -- "$compat/src/SDL12_compat.c"
    cp "$compat"/include/SDL/*.h "$prefix/include/SDL/"

    local image="$src/SDL_image"
    # PNG only; the other formats' files hold the stubs the loader's table names.
    web_library hedgerow-sdl-image "$prefix" -DLOAD_PNG -I"$prefix/include/SDL" -I"$prefix/include" -- \
        "$image"/IMG.c "$image"/IMG_{bmp,gif,jpg,lbm,pcx,png,pnm,tga,tif,webp,xcf,xpm,xv,xxx}.c
    cp "$image"/SDL_image.h "$prefix/include/SDL/"

    # The mixer only opens the device: no music formats.
    local mixer=("$src"/sdl-mixer1.2-*)
    web_library hedgerow-sdl-mixer "$prefix" -I"$prefix/include/SDL" -- \
        "$mixer"/{mixer,music,effects_internal,effect_position,effect_stereoreverse,load_aiff,load_voc}.c
    cp "$mixer"/SDL_mixer.h "$prefix/include/SDL/"

    # Archives by their full paths: emcc would take -lSDL for its own SDL 1.
    local lib="$prefix/lib"
    cat >"$lib/pkgconfig/sdl.pc" <<EOF
Name: sdl
Description: SDL 1.2 (sdl12-compat over SDL2 2.26.5) for emscripten
Version: 1.2.60
Cflags: -I$prefix/include/SDL -D_GNU_SOURCE=1
Libs: $lib/libhedgerow-sdl12.a $lib/libhedgerow-sdl2.a
EOF
    cat >"$lib/pkgconfig/SDL_image.pc" <<EOF
Name: SDL_image
Description: SDL_image 1.2, PNG only, for emscripten
Version: 1.2.12
Requires: sdl
Cflags: -I$prefix/include/SDL
Libs: $lib/libhedgerow-sdl-image.a $lib/libhedgerow-png.a $lib/libhedgerow-z.a
EOF
    cat >"$lib/pkgconfig/SDL_mixer.pc" <<EOF
Name: SDL_mixer
Description: SDL_mixer 1.2, no music formats, for emscripten
Version: 1.2.12
Requires: sdl
Cflags: -I$prefix/include/SDL
Libs: $lib/libhedgerow-sdl-mixer.a
EOF
}

# The cache is keyed by everything that makes the libraries: the pinned
# sources, the patches, the recipe above and the compiler.
web_deps() {
    local key dir
    key="$({
        cat "$WEB_PINS" "$WEB_FILE_PINS" "$WEB_PATCHES"/*
        declare -f web_unpack_sources web_library web_build_libraries
        emcc --version | sed -n 1p
    } | sha256sum | cut -c1-16)"
    dir="$HEDGEROW_WEB_CACHE/deps-$key"
    HEDGEROW_WEB_DEPS="$dir/prefix"
    if [ -f "$dir/complete" ]; then
        echo "Libraries: $dir (cached)"
        return 0
    fi
    echo "Libraries: building into $dir (a few minutes, once)"
    rm -rf "$dir"
    mkdir -p "$dir/src"
    web_fetch_sources
    web_unpack_sources "$dir/src"
    web_build_libraries "$dir/src" "$dir/build" "$HEDGEROW_WEB_DEPS"
    rm -rf "$dir/src" "$dir/build"
    touch "$dir/complete"
    # Libraries of an older recipe are of no more use.
    find "$HEDGEROW_WEB_CACHE" -maxdepth 1 -name 'deps-*' ! -path "$dir" -exec rm -rf {} +
}
