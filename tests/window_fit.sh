#!/usr/bin/env bash
# The window opens at the largest whole multiple of 320x240 that the desktop
# has room for, title bar included, on real screens under a window manager
# that keeps a panel's lines at the bottom of the screen for itself.
#   window_fit.sh HEDGEROW                          every case below
#   window_fit.sh HEDGEROW SCREEN PANEL SCALE SIZE  one case, on a screen of its own
# Run from the repository root.
set -euo pipefail
GAME="$(readlink -f "$1")"

if [ "$#" -eq 1 ]; then
    # The screen, the panel's lines, the player's own scale (- for none) and
    # the window that must open.
    cases=(
        "1024x600 0 - 640x480"
        "1366x768 32 - 640x480"
        "1366x768 0 - 960x720"
        "1920x1080 40 - 1280x960"
        "1920x1080 40 2 640x480"
        "1280x800 0 - 960x720"
    )
    for one in "${cases[@]}"; do
        # shellcheck disable=SC2086
        bash "$0" "$GAME" $one
    done
    echo "window fit: passed"
    exit 0
fi

SCREEN_SIZE="$2"
PANEL="$3"
SCALE="$4"
SIZE="$5"
ROOT="$PWD"
source "$(dirname "$0")/x_session.sh"
echo "a $SCREEN_SIZE screen with a panel of $PANEL lines, the player's scale $SCALE: $SIZE"

cat >"$WORK/rc.xml" <<XML
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>$PANEL</bottom><left>0</left><right>0</right></margins>
</openbox_config>
XML
start_window_manager --config-file "$WORK/rc.xml"

if [ "$SCALE" = - ]; then
    unset SDL12COMPAT_WINDOW_SCALING
else
    export SDL12COMPAT_WINDOW_SCALING="$SCALE"
fi
cd "$WORK"
ln -s "$ROOT/graficos" graficos
start_game "$GAME"

# The client area as the window manager placed it, once it has settled: the
# window is looked for again each time, since SDL may make its window anew
# as it sets the mode, and a window that went meanwhile is no answer.
place() {
    local found
    found="$(xdotool search --onlyvisible --name '^Hedgerow$' 2>/dev/null || true)"
    [ -n "$found" ] || return 0
    WINDOW="${found%%$'\n'*}"
    xwininfo -id "$WINDOW" 2>/dev/null |
        awk '/Absolute upper-left Y/ { y = $NF } /Width/ { w = $NF } /Height/ { h = $NF }
             END { print w "x" h, y }' || true
}
now=""
for _ in $(seq 50); do
    now="$(place)"
    [ "${now% *}" = "$SIZE" ] && break
    sleep 0.1
done
read -r size top <<<"$now"
[ "$size" = "$SIZE" ] || fail "the window is $size, expected $SIZE"

# Below its title bar, and above the panel.
height="${SIZE#*x}"
bottom=$(("${SCREEN_SIZE#*x}" - PANEL))
[ "$top" -gt 0 ] || fail "no room for a title bar above the window at $top"
[ $((top + height)) -le "$bottom" ] ||
    fail "the window reaches line $((top + height)), below the work area's $bottom"

kill -TERM "$GAME_PID"
expect_ended_with 0
