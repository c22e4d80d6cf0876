# Sourced by the end-to-end tests: an X display of our own under Xvfb, the
# game's window, keys typed with xdotool, screenshots and their pixels.

WORK="$(mktemp -d -t hedgerow-x.XXXXXX)"
# What the tools it starts leave behind in the temporary folder (lintian
# does) goes with the session's own folder; a failure's screenshot is kept.
KEPT="${TMPDIR:-/tmp}"
export TMPDIR="$WORK/tmp"
mkdir "$TMPDIR"
# Whatever has already ended is no fault of the test: under set -e a failing
# kill here would turn a passed run into a failed one. A test may leave a
# folder read-only, which only root could remove as it stands.
cleanup() {
    local pid
    for pid in "${GAME_PID:-}" "${WM_PID:-}" "${XVFB_PID:-}"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    chmod -R u+rwX "$WORK" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${SHOT:-}" ] && [ -f "$SHOT" ]; then
        cp "$SHOT" "$KEPT/hedgerow-failed-$(basename "$SHOT")" &&
            echo "the screenshot is kept as $KEPT/hedgerow-failed-$(basename "$SHOT")" >&2
    fi
    exit 1
}

# A test may ask for another screen size in SCREEN_SIZE.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb "${SCREEN_SIZE:-1024x768}"

# Fullscreen is the window manager's to grant: a small one, for the tests
# that need it, with the options given (a configuration file of its own).
start_window_manager() {
    openbox --sm-disable "$@" >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    sleep 1
}

export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER HEDGEROW_KEYS
# The window at the screen's own size, pixel for pixel, unless a test asks for
# the game's own scale: a scale the player sets is kept.
export SDL12COMPAT_WINDOW_SCALING=1
# The user's own folders, kept apart from the person running the tests.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" \
    XDG_CACHE_HOME="$WORK/cache" XDG_STATE_HOME="$WORK/state"
mkdir "$HOME"
SHOTS="$XDG_DATA_HOME/hedgerow/screenshots"

# find_window XDOTOOL_SEARCH_ARGUMENT...: the first window found within thirty
# seconds (CI's other steps may keep both processors busy), or nothing.
find_window() {
    local found=""
    for _ in $(seq 300); do
        found="$(xdotool search "$@" 2>/dev/null || true)"
        found="${found%%$'\n'*}"
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}

game_still_running() {
    kill -0 "$GAME_PID" 2>/dev/null && return 0
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "Xvfb has ended; its log:" >&2
    elif ! xdpyinfo >/dev/null 2>&1; then
        echo "Xvfb runs but takes no client; its log:" >&2
    else
        echo "Xvfb runs and takes clients; its log:" >&2
    fi
    tail -n 20 "$WORK/xvfb.log" >&2
    fail "the game ended before its first picture: $(cat "$WORK/game.err")"
}

# start_game COMMAND...: in the background, then wait for its window and its
# first picture, the title splash: a busy machine, or a sanitized build, may
# take seconds to draw it, and keys typed before the splash waits for them
# are lost.
# SDL may replace the window it made first (one it could not give OpenGL,
# on a machine without it) after the caption is set: the window is looked
# for again until it shows a picture.
# A failure before the new game's first screenshot keeps no earlier game's.
start_game() {
    SHOT=""
    "$@" >"$WORK/game.out" 2>"$WORK/game.err" &
    GAME_PID=$!
    WINDOW="$(find_window --name '^Hedgerow$')"
    game_still_running
    [ -n "$WINDOW" ] || fail "no window called Hedgerow"
    local drawn=0
    for _ in $(seq 100); do
        game_still_running
        WINDOW="$(find_window --name '^Hedgerow$')"
        if window_image "$WINDOW" "$WORK/first.png" 2>/dev/null; then
            drawn="$(convert "$WORK/first.png" -format '%[fx:maxima > 0.2]' info: 2>/dev/null || echo 0)"
            [ "$drawn" = 1 ] && break
        fi
        sleep 0.1
    done
    sleep 0.5
}

focus() { xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true; }

# Type keys, one after another, giving the game time to show each.
key() {
    local k
    for k in "$@"; do
        focus
        xdotool key --delay 60 "$k"
        sleep 0.15
    done
    sleep 0.3
}

key_down() { focus; xdotool keydown "$1"; sleep 0.3; }
key_up() { xdotool keyup "$1"; sleep 0.3; }

# window_image WINDOW FILE: the window's picture. Given a window that is gone,
# import asks for a click instead and holds the whole X server until it gets
# one: it is never given one, and never waited on for long.
window_image() {
    xwininfo -id "$1" >/dev/null 2>&1 || return 1
    timeout 20 import -window "$1" "$2"
}

shot() {
    SHOT="$WORK/$1.png"
    window_image "$WINDOW" "$SHOT" || fail "no picture of window $WINDOW for $1"
}

# The colour at (x, y) of the last screenshot, or of a PNG, as "r,g,b".
pixel() {
    convert "${3:-$SHOT}" -crop "1x1+$1+$2" -depth 8 \
        -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}

# Within 2 of each channel: widening 5 or 6 bits back to 8 rounds one way
# or the other depending on the SDL underneath.
expect_pixel() {
    local got r g b er eg eb
    got="$(pixel "$1" "$2")"
    IFS=, read -r r g b <<<"$got"
    IFS=, read -r er eg eb <<<"$3"
    if [ $((r - er)) -gt 2 ] || [ $((er - r)) -gt 2 ] || [ $((g - eg)) -gt 2 ] ||
        [ $((eg - g)) -gt 2 ] || [ $((b - eb)) -gt 2 ] || [ $((eb - b)) -gt 2 ]; then
        fail "$(basename "$SHOT") at ($1, $2) is $got, expected $3 ($4)"
    fi
}

# A colour as the 16-bit display shows it: each channel cut to 5 or 6 bits
# and widened again.
on_display() {
    local r=$(($1 >> 3 << 3)) g=$(($2 >> 2 << 2)) b=$(($3 >> 3 << 3))
    echo "$((r | r >> 5)),$((g | g >> 6)),$((b | b >> 5))"
}

# Colours of the game's pictures, and where the main menu's pointer is.
SLATE="$(on_display 42 63 85)"
RED="$(on_display 255 0 0)"
LIGHT_BLUE="$(on_display 22 159 237)"
pointer_at() { [ "$(pixels_not 100 "$1" 16 13 "$SLATE")" -gt 0 ]; }

# How many pixels of the w x h box at (x, y) are (within 2 on every channel)
# of the colour "r,g,b", and how many are not.
count_pixels() {
    local want="$6"
    convert "$SHOT" -crop "$3x$4+$1+$2" -depth 8 txt:- | tail -n +2 |
        sed -E 's/^[0-9]+,[0-9]+: \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' |
        awk -v c="$5" -v want="$want" 'BEGIN { split(c, k, ",") }
            { near = ($1 - k[1])^2 <= 4 && ($2 - k[2])^2 <= 4 && ($3 - k[3])^2 <= 4
              if (near == want) n++ }
            END { print n + 0 }'
}
pixels_of() { count_pixels "$1" "$2" "$3" "$4" "$5" 1; }
pixels_not() { count_pixels "$1" "$2" "$3" "$4" "$5" 0; }

# The first pixel of a picture's 32x32 frame at (x, y) that is not its key,
# as "dx dy r,g,b", to find again on the screen.
opaque_pixel() {
    convert "$1" -crop "32x32+$2+$3" -depth 8 txt:- | tail -n +2 |
        sed -E 's/^([0-9]+),([0-9]+): \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4 \5/' |
        awk -v c="$4" 'BEGIN { split(c, k, ",") } !($3 == k[1] && $4 == k[2] && $5 == k[3]) { print; exit }'
}

expect_ended_with() {
    for _ in $(seq 50); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq "$1" ] || fail "the game ended with status $status, expected $1: $(cat "$WORK/game.err")"
}

# expect_launched_splash NAME: the installed launcher's window, three times
# larger, on the title splash; the screenshot is kept as NAME.
# The window comes before its first picture: on a busy machine the title may
# take a few seconds more to show.
expect_launched_splash() {
    local geometry
    geometry="$(xdotool getwindowgeometry "$WINDOW")"
    case "$geometry" in
    *960x720*) ;;
    *) fail "the launcher's window is not three times larger: $geometry" ;;
    esac
    for _ in $(seq 50); do
        shot "$1"
        [ "$(pixels_not 183 159 628 418 "0,0,0")" -gt 1000 ] && break
        sleep 0.1
    done
    expect_pixel 0 0 "0,0,0" "the title splash's black"
    [ "$(pixels_not 183 159 628 418 "0,0,0")" -gt 1000 ] || fail "no title on the splash"
}

# The share of one core, in per cent, that process PID and all its threads
# use over SECONDS seconds, from the scheduler's own count in /proc.
cpu_share() {
    local pid="$1" seconds="$2" before after start end
    on_cpu() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { print n + 0 }'; }
    before="$(on_cpu)"
    start="$(date +%s%N)"
    sleep "$seconds"
    after="$(on_cpu)"
    end="$(date +%s%N)"
    awk -v a="$before" -v b="$after" -v s="$start" -v e="$end" \
        'BEGIN { printf "%.1f\n", 100 * (b - a) / (e - s) }'
}
