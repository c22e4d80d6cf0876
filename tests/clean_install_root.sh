#!/usr/bin/env bash
# The part of clean_install.sh that runs inside mmdebstrap's customize hook,
# on the fresh Debian 12 root while its /dev, /proc and /sys are mounted:
# installs the package there with apt as a user would, checks what apt chose,
# starts the installed game under Xvfb from the root's own files, then purges
# the package and looks for anything of it left behind.
# Usage: clean_install_root.sh ROOT   (the package waits in ROOT/tmp/)
set -euo pipefail
ROOT="$1"
source "$(dirname "$0")/x_session.sh"

# Run in the root with a clean environment and a user's PATH on Debian,
# /usr/games included.
in_root=(chroot "$ROOT" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
    HOME=/root LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive)
in_root() { "${in_root[@]}" "$@"; }
installed() {
    local status
    status="$(in_root dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" || return 1
    [ "$status" = "install ok installed" ]
}

files_of_root() { (cd "$ROOT" && find . -xdev ! -type d | sed 's|^\./|/|' | sort); }

# Without Recommends, as mmdebstrap's root sets apt anyway: said here so that
# the count below does not hang on that setting (a bare Debian 12 with
# Recommends on takes 100 packages where this takes 67).
echo "apt install --no-install-recommends ./hedgerow_*.deb"
in_root sh -c 'cd /tmp && apt install -y --no-install-recommends ./hedgerow_*.deb' >"$WORK/apt.log" 2>&1 ||
    fail "apt could not install the package: $(tail -n 20 "$WORK/apt.log")"
echo "apt installed $(grep -c '^Setting up ' "$WORK/apt.log") packages"

echo "the SDL 1.2 compatibility layer, not the classic library"
installed hedgerow || fail "hedgerow is not installed"
for package in libsdl1.2-compat-shim libsdl1.2-compat; do
    installed "$package" || fail "apt did not install $package"
done
! installed libsdl1.2debian || fail "apt installed the classic libsdl1.2debian"
sdl="$(in_root ldd /usr/lib/games/hedgerow/hedgerow | awk '/libSDL-1\.2\.so\.0/ { print $3 }')"
[ -n "$sdl" ] || fail "the game does not find libSDL-1.2.so.0"
owner="$(in_root dpkg -S "$(in_root readlink -f "$sdl")" | cut -d: -f1)"
[ "$owner" = libsdl1.2-compat ] || fail "libSDL-1.2.so.0 comes from $owner, not libsdl1.2-compat"

echo "hedgerow --version"
version="$(in_root hedgerow --version)" || version=""
grep -qx 'hedgerow [0-9][0-9.]*' <<<"$version" ||
    fail "hedgerow --version answers '$(in_root hedgerow --version 2>&1)'"

echo "the game, on the root's own files, to the title splash"
in_root dpkg -L hedgerow | sort >"$WORK/package_files"
start_game "${in_root[@]}" DISPLAY="$DISPLAY" hedgerow
expect_launched_splash clean_root_splash
kill -TERM "$GAME_PID"
expect_ended_with 0

echo "apt remove --purge hedgerow"
in_root apt remove --purge -y hedgerow >"$WORK/purge.log" 2>&1 ||
    fail "apt could not purge the package: $(tail -n 20 "$WORK/purge.log")"
! installed hedgerow || fail "hedgerow is still installed"
left=()
while IFS= read -r path; do
    # Folders such as /usr/share/games stay while other packages may use them.
    if [ -e "$ROOT$path" ] && [ ! -d "$ROOT$path" ]; then
        left+=("$path")
    fi
done <"$WORK/package_files"
for folder in /usr/lib/games/hedgerow /usr/share/games/hedgerow /usr/share/doc/hedgerow; do
    [ ! -e "$ROOT$folder" ] || left+=("$folder")
done
# Nothing else named after the game, but the package file itself, apt's and
# dpkg's logs and the player's own folder.
files_of_root | grep -i hedgerow | grep -v -E '^/(tmp/|var/log/|root/)' >"$WORK/named" || true
mapfile -t -O ${#left[@]} left <"$WORK/named"
[ ${#left[@]} -eq 0 ] || fail "left behind after the purge: ${left[*]}"
echo "clean root: passed"
