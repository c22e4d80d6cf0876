# Shared by the scripts: install what is missing, configure and build.
# Sourced, not run.

HEDGEROW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HEDGEROW_BUILD="${HEDGEROW_BUILD:-$HEDGEROW_ROOT/build}"

# The packages the game builds with. Either SDL 1.2 will do: the maintained
# compatibility layer or the classic library.
HEDGEROW_BUILD_PACKAGES=(g++ cmake pkg-config libpng-dev libx11-dev libsdl-image1.2-dev
    libsdl-mixer1.2-dev)
# What the suite needs on top: GoogleTest, the layout check, an X server with
# a window manager and a typist for the windowed tests, and Debian's packaging
# tools for the package test.
HEDGEROW_TEST_PACKAGES=("${HEDGEROW_BUILD_PACKAGES[@]}" googletest libgtest-dev clang-format
    xvfb xdotool xauth x11-utils imagemagick openbox dpkg-dev lintian appstream
    desktop-file-utils man-db bsdextrautils file)
# What the browser build needs on top: emscripten, and dpkg-source and patch to
# unpack and mend the libraries' sources.
HEDGEROW_WEB_PACKAGES=(emscripten binaryen nodejs cmake dpkg-dev patch xz-utils bzip2 curl)

# A compiler cache, when there is one, for every build the scripts make: kept
# in the user's cache folder, never in the tree, with paths taken relative to
# the tree so that a clone in another folder finds what this one compiled.
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER-ccache}"
    export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER-ccache}"
    export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$HEDGEROW_ROOT}"
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
fi

# A package installed for two architectures answers twice.
package_installed() {
    local status
    status="$(dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null)" || return 1
    [[ $'\n'"$status"$'\n' == *$'\n'"install ok installed"$'\n'* ]]
}

# one_apt_at_a_time COMMAND...: root's package tools, one script at a time. CI
# runs scripts side by side; apt waits for dpkg's lock when told to, but
# dpkg --add-architecture and apt's package lists do not wait for each other.
one_apt_at_a_time() {
    local folder=/run/lock
    [ -d "$folder" ] || folder=/tmp
    flock "$folder/hedgerow-apt" "$@"
}

# need_packages PKG... : installs the missing ones with apt-get when run as
# root, otherwise prints the line to run and stops. Either SDL 1.2 is taken.
need_packages() {
    local sdl=()
    if ! package_installed libsdl1.2-compat-dev && ! package_installed libsdl1.2-dev; then
        sdl=(libsdl1.2-compat-dev)
    fi
    need_debian_packages "$@" "${sdl[@]}"
}

# need_debian_packages PKG... : the same, for exactly the packages named.
need_debian_packages() {
    local missing=()
    local p
    for p in "$@"; do
        package_installed "$p" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        # Another apt may hold the lock for a while: wait for it, not fail.
        one_apt_at_a_time apt-get -o DPkg::Lock::Timeout=600 update -qq
        one_apt_at_a_time apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
    else
        echo "Hedgerow needs these Debian packages. Install them with:"
        echo "  sudo apt-get install ${missing[*]}"
        exit 1
    fi
}

# configure_preset PRESET [FOLDER] [CMAKE_OPTION...]: configures a preset of
# CMakePresets.json, into FOLDER when given (the scripts' HEDGEROW_*_BUILD).
configure_preset() {
    local preset="$1" folder="${2:-}"
    shift $(($# < 2 ? $# : 2))
    local where=()
    [ -z "$folder" ] || where=(-B "$folder")
    cmake -S "$HEDGEROW_ROOT" --preset "$preset" "${where[@]}" "$@" >/dev/null
}

# test_preset PRESET FOLDER [CTEST_OPTION...]: runs the tests of FOLDER, a
# build of PRESET, with the test preset of that name. ctest takes a preset's
# tests from the preset's own folder whatever --test-dir says, so a build
# made elsewhere would go untested, or an older build be tested in its
# place: that is refused.
test_preset() {
    local preset="$1" folder="$2" own
    shift 2
    own="$(cd "$HEDGEROW_ROOT" && ctest --preset "$preset" -N | sed -n 's/^Test project //p')"
    if [ "$(realpath -m "$own")" != "$(realpath -m "$folder")" ]; then
        echo "ctest runs the $preset tests only in $own, not in $folder: build there to test" >&2
        return 1
    fi
    (cd "$HEDGEROW_ROOT" && ctest --preset "$preset" -j"$(nproc)" "$@")
}

# build_game [CMAKE_OPTION...]: the plain build, in HEDGEROW_BUILD.
build_game() {
    configure_preset plain "$HEDGEROW_BUILD" "$@"
    cmake --build "$HEDGEROW_BUILD" -j"$(nproc)"
}
