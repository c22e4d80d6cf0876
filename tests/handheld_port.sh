#!/usr/bin/env bash
# The handheld port as a device runs it, under qemu-user: the zip unpacked
# into a fresh copy (an overlay) of a Debian 11 arm64 root that holds only
# what a firmware has (SDL2 and what it needs; no SDL 1.2, SDL_image or
# SDL_mixer), Hedgerow.sh started there as the firmware's ports menu starts
# it, the picture on an Xvfb screen of a panel's size (SDL2 in the root draws
# to it over X11, with no window manager, as the handheld's KMS/DRM driver
# would to the panel).
#
#   1. standalone, on a 720x720 screen, with keys as a firmware that sends its
#      buttons as keys does: the launcher gives the handheld's key map;
#   2. under PortMaster, on a 640x480 screen, with a stand-in control.txt whose
#      mapping is that of a virtual SDL2 pad plugged in by
#      tests/handheld_pad_shim.cpp, its face buttons laid out as on a pad
#      whose A and B (and X and Y) are swapped, so that only the mapping makes
#      the labels right;
#   3. every ELF file of the port: its libraries found in the root or in
#      libs/, none of them libX11, and no glibc newer than 2.30 asked for.
#
# Each run goes from the splash through the main menu into a battle, a
# soldier's command menu, the pause menu, EXIT GAME and EXIT, and must end
# with status 0; every screen on the way must be the replay tool's frame for
# the same presses, twice as large, centred on black, pixel for pixel.
# Needs root (chroot, overlay mounts) and qemu-aarch64 through binfmt_misc.
# Usage: handheld_port.sh ZIP SHIM REPLAY_TOOL FIRMWARE_ROOT
set -euo pipefail
ZIP="$(readlink -f "$1")"
SHIM="$(readlink -f "$2")"
REPLAY="$(readlink -f "$3")"
FIRMWARE="$(readlink -f "$4")"
HERE="$(cd "$(dirname "$0")" && pwd)"
SOURCE="$(cd "$HERE/.." && pwd)"
source "$SOURCE/scripts/handheld-lib.sh"
source "$HERE/xvfb.sh"

WORK="$(mktemp -d)"
XVFB_PID=""
LAUNCHER_PID=""
ROOT=""
cleanup() {
    local pid
    for pid in "$LAUNCHER_PID" "$XVFB_PID"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    [ -z "$LAUNCHER_PID" ] || wait "$LAUNCHER_PID" 2>/dev/null || true
    handheld_leave
    [ -z "$ROOT" ] || umount "$ROOT" 2>/dev/null || umount -l "$ROOT" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${SHOT:-}" ] && [ -f "$SHOT" ]; then
        cp "$SHOT" "${TMPDIR:-/tmp}/hedgerow-handheld-failed.png" &&
            echo "the last screen is kept as ${TMPDIR:-/tmp}/hedgerow-handheld-failed.png" >&2
    fi
    if [ -n "$ROOT" ] && [ -f "$ROOT/roms/ports/hedgerow/log.txt" ]; then
        echo "log.txt:" >&2
        cat "$ROOT/roms/ports/hedgerow/log.txt" >&2
    fi
    exit 1
}

# The replay tool's screens for the presses every run makes, from the
# repository root, where it finds the font.
cat >"$WORK/tour.txt" <<'EOF'
shot splash.png; press START
shot menu.png; press START
idle 1
shot battle.png; press LEFT UP
hold X; press X
shot command_menu.png; release X; press DOWN DOWN DOWN A
idle 1
shot cancelled.png; press START
shot pause_menu.png; press DOWN DOWN DOWN START
shot menu_again.png; press DOWN DOWN START
EOF
(cd "$SOURCE" && "$REPLAY" "$WORK/tour.txt" >/dev/null && mv splash.png menu.png battle.png \
    command_menu.png cancelled.png pause_menu.png menu_again.png "$WORK/") ||
    fail "the replay tool could not play the tour"

# fresh_root: ROOT becomes a fresh overlay of the firmware root, with the port
# unpacked into its ports folder.
fresh_root() {
    handheld_leave
    [ -z "$ROOT" ] || umount "$ROOT"
    rm -rf "$WORK/upper" "$WORK/overlay-work"
    mkdir -p "$WORK/upper" "$WORK/overlay-work" "$WORK/root"
    ROOT="$WORK/root"
    mount -t overlay overlay -o "lowerdir=$FIRMWARE,upperdir=$WORK/upper,workdir=$WORK/overlay-work" "$ROOT"
    mkdir -p "$ROOT/roms/ports"
    unzip -q "$ZIP" -d "$ROOT/roms/ports"
    mkdir -p "$ROOT/usr/local/lib"
    cp "$SHIM" "$ROOT/usr/local/lib/handheld_pad_shim.so"
    handheld_enter "$ROOT"
}

# The panel: an Xvfb screen of its size.
start_screen() {
    [ -z "$XVFB_PID" ] || { kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; }
    start_xvfb "$1"
    PANEL="$1"
}

# start_launcher VAR=VALUE...: Hedgerow.sh as a firmware starts it, in the
# root, with a firmware's few variables and the ones given. No sound card in
# the root: SDL's dummy audio stands in for it.
start_launcher() {
    chroot "$ROOT" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root LC_ALL=C.UTF-8 \
        SDL_AUDIODRIVER=dummy DISPLAY="$DISPLAY" "$@" \
        bash /roms/ports/Hedgerow.sh >"$WORK/launcher.out" 2>&1 &
    LAUNCHER_PID=$!
}

expect_launcher_status() {
    local status=0
    for _ in $(seq 600); do
        kill -0 "$LAUNCHER_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$LAUNCHER_PID" 2>/dev/null && fail "the game did not end after EXIT"
    wait "$LAUNCHER_PID" || status=$?
    LAUNCHER_PID=""
    [ "$status" -eq "$1" ] || fail "Hedgerow.sh ended with status $status, expected $1"
    grep -qx "Hedgerow ended with status $1" "$ROOT/roms/ports/hedgerow/log.txt" ||
        fail "log.txt does not say that the game ended with status $1"
}

# What a frame of the game must look like on the whole panel: twice as large,
# centred, black around it.
expected_screen() {
    local width="${PANEL%x*}" height="${PANEL#*x}"
    convert -size "${width}x$height" xc:black \( "$WORK/$1.png" -filter point -resize 200% \) \
        -geometry "+$(((width - 640) / 2))+$(((height - 480) / 2))" -composite \
        -depth 8 "$WORK/expected-$1.png"
}

# A picture in the 16-bit screen's colours: each channel back to the 5 or 6
# bits the game's screen holds. Widening them to 8 bits for the window rounds
# some levels one lower in Debian 11's SDL2 than in the replay tool's PNGs;
# the frame is the same.
in_screen_colours() {
    convert "$1" -channel R,B -fx 'round(u*31)/31' -channel G -fx 'round(u*63)/63' +channel \
        -depth 8 "$2"
}

# expect_screen NAME: within a minute and a half (the game starts slowly under
# emulation), the panel shows the replay tool's NAME.png, every pixel in the
# screen's colours.
expect_screen() {
    local name="$1" differ=""
    expected_screen "$name"
    SHOT="$WORK/shown-$name.png"
    for _ in $(seq 90); do
        import -window root -depth 8 "$SHOT" 2>/dev/null || true
        differ="$(compare -metric AE -fuzz 1% "$SHOT" "$WORK/expected-$name.png" null: 2>&1 || true)"
        [ "$differ" = 0 ] && break
        sleep 1
    done
    [ "$differ" = 0 ] ||
        fail "the $PANEL panel does not show the replay tool's $name twice as large and centred ($differ pixels differ)"
    in_screen_colours "$SHOT" "$WORK/shown16-$name.png"
    in_screen_colours "$WORK/expected-$name.png" "$WORK/expected16-$name.png"
    differ="$(compare -metric AE "$WORK/shown16-$name.png" "$WORK/expected16-$name.png" null: 2>&1 || true)"
    [ "$differ" = 0 ] ||
        fail "the $PANEL panel shows $name with $differ pixels in other colours than the replay tool's"
    echo "  $name: the replay tool's, pixel for pixel, 2x centred on $PANEL"
    if [ -n "${HEDGEROW_HANDHELD_SCREENS:-}" ]; then
        cp "$SHOT" "$HEDGEROW_HANDHELD_SCREENS/$PANEL-$name.png"
    fi
}

# With keys, as xdotool types them into the game's window (found by its
# name once, while the caption is not telling of a screenshot).
WINDOW=""
key() {
    local k
    if [ -z "$WINDOW" ]; then
        WINDOW="$(xdotool search --name '^Hedgerow$' 2>/dev/null || true)"
        WINDOW="${WINDOW%%$'\n'*}"
        [ -n "$WINDOW" ] || fail "no window called Hedgerow"
    fi
    for k in "$@"; do
        xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
        xdotool key --delay 100 "$k"
        sleep 0.5
    done
}

# With the pad: orders to the shim, by SDL2's numbers of a game controller's
# buttons on this pad: A 1, B 0, X 3, Y 2, BACK 4, START 6, D-pad 11 to 14.
order() { printf '%s\n' "$@" >>"$ROOT/tmp/pad-orders"; sleep 0.5; }

echo "standalone, keys, a 720x720 panel"
fresh_root
start_screen 720x720
start_launcher
expect_screen splash
key Return
expect_screen menu
key Return
expect_screen battle
# A keyboard's F12: the screenshot goes into the port's folder.
key F12
shots=("$ROOT"/roms/ports/hedgerow/data/hedgerow/screenshots/hedgerow-*.png)
[ -f "${shots[0]}" ] || fail "F12 wrote no screenshot into hedgerow/data/hedgerow/screenshots/"
compare -metric AE "${shots[0]}" "$WORK/battle.png" null: 2>/dev/null ||
    fail "the screenshot is not the battle's frame"
echo "  F12: the battle's frame in hedgerow/data/hedgerow/screenshots/"
key Left Up
xdotool keydown space
sleep 0.5
expect_screen command_menu
xdotool keyup space
sleep 0.5
# CANCEL, by the handheld's key map: Left Ctrl is A.
key Down Down Down Control_L
expect_screen cancelled
key Return
expect_screen pause_menu
key Down Down Down Return
expect_screen menu_again
key Down Down Return
expect_launcher_status 0
[ ! -e "$ROOT/root/.config/hedgerow" ] && [ ! -e "$ROOT/root/.local/share/hedgerow" ] ||
    fail "the game wrote into the user's home, not the port's folder"

echo "under PortMaster, a pad by its mapping, a 640x480 panel"
fresh_root
start_screen 640x480
mkdir -p "$ROOT/roms/ports/PortMaster"
# The stand-in for PortMaster's control.txt: the device's variables, and the
# mapping of this pad (Debian 11's SDL2 numbers a virtual pad with this GUID).
cat >"$ROOT/roms/ports/PortMaster/control.txt" <<'EOF'
directory="roms"
ESUDO=""
CFW_NAME="stand-in"
DEVICE_NAME="qemu"
DEVICE_ARCH="aarch64"
DISPLAY_WIDTH=640
DISPLAY_HEIGHT=480
get_controls() {
    sdl_controllerconfig="00000000000000000000000000007601,Stand-in pad,a:b1,b:b0,x:b3,y:b2,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,platform:Linux,"
}
EOF
: >"$ROOT/tmp/pad-orders"
start_launcher LD_PRELOAD=/usr/local/lib/handheld_pad_shim.so HEDGEROW_PAD_ORDERS=/tmp/pad-orders
expect_screen splash
order "press 6"
expect_screen menu
order "press 6"
expect_screen battle
order "press 13" "press 11" "await frame" "hold 3"
expect_screen command_menu
order "release 3" "press 12" "press 12" "press 12" "press 1"
expect_screen cancelled
order "press 6"
expect_screen pause_menu
order "press 12" "press 12" "press 12" "press 6"
expect_screen menu_again
order "press 12" "press 12" "press 6"
expect_launcher_status 0
grep -q "^pad shim: a virtual pad is plugged in" "$ROOT/roms/ports/hedgerow/log.txt" ||
    fail "no virtual pad was plugged into the game"
echo "no display server: KMS/DRM"
fresh_root
# With neither DISPLAY nor WAYLAND_DISPLAY the launcher hands SDL2 to its
# KMS/DRM driver, as on most firmwares; the root has no graphics card, so
# SDL2's KMS/DRM driver cannot start (or, where it can, no display mode can
# be set), and the game says which.
chroot "$ROOT" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root LC_ALL=C.UTF-8 \
    SDL_AUDIODRIVER=dummy bash /roms/ports/Hedgerow.sh >"$WORK/launcher.out" 2>&1 && status=0 || status=$?
log="$(cat "$ROOT/roms/ports/hedgerow/log.txt")"
tried="$(grep -E "^(Error, screen mode: |hedgerow: SDL's video cannot start: kmsdrm)" <<<"$log" || true)"
[ "$status" -eq 1 ] && [ -n "$tried" ] && ! grep -q "no display" <<<"$log" ||
    fail "without a display server the game did not try KMS/DRM (status $status): $log"
echo "  the game asked SDL2 for KMS/DRM: $tried"

echo "libraries, libX11 and glibc"
fresh_root
# What the loader finds for each ELF file of the port, in the root, as the
# launcher starts the game (its libs/ first): everything, and no libX11. The
# game loads Xlib itself only where SDL draws on X11 (Debian's SDL2 needs it
# there anyway; a firmware's SDL2 on KMS/DRM does not).
while IFS= read -r -d '' file; do
    case "$(file -b "$file")" in
    ELF*) ;;
    *) continue ;;
    esac
    inside="${file#"$ROOT"}"
    found="$(chroot "$ROOT" env -i PATH=/usr/bin:/bin LD_LIBRARY_PATH=/roms/ports/hedgerow/libs \
        ldd "$inside" 2>&1)" || fail "ldd cannot read $inside: $found"
    if grep -q "not found" <<<"$found"; then
        fail "$inside needs a library that neither the root nor libs/ has: $(grep "not found" <<<"$found")"
    fi
    if grep -q "libX11" <<<"$found"; then
        fail "$inside needs libX11: $found"
    fi
    from="$(awk '$2 == "=>" { print $3 }' <<<"$found" | while read -r lib; do
        case "$lib" in
        /roms/ports/hedgerow/libs/*) echo libs ;;
        *) echo root ;;
        esac
    done | sort | uniq -c | awk '{ printf "%s%d from %s", sep, $1, $2; sep = ", " }')"
    # Firmwares built on glibc 2.30 are still in use.
    glibc="$(handheld_glibc_needed "$file")"
    newest="$(printf '%s\n' "${glibc:-0}" 2.30 | sort -V | tail -n 1)"
    [ "$newest" = 2.30 ] || fail "$inside needs GLIBC_$glibc, newer than 2.30"
    echo "  ${inside#/roms/ports/}: every library resolves (${from:-none needed}), newest glibc $glibc"
done < <(find "$ROOT/roms/ports/hedgerow" -type f -print0 | sort -z)

echo "port: passed"
