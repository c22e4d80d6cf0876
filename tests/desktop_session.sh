#!/usr/bin/env bash
# The desktop as a player meets it, with the real binary in a real X window
# under Xvfb and real key events from xdotool.
#   desktop_session.sh HEDGEROW screens   an idle processor on every screen,
#                                         fullscreen both ways with and without
#                                         a window manager, and from the start at
#                                         whole multiples
#   desktop_session.sh HEDGEROW keys      shortcuts, focus, screenshots and a
#                                         hostile key map
# Run from the repository root.
set -euo pipefail
GAME="$(readlink -f "$1")"
PART="$2"
ROOT="$PWD"
source "$(dirname "$0")/x_session.sh"

diamond_shown() { [ "$(pixels_of 0 0 160 160 "$LIGHT_BLUE")" -gt 0 ]; }

# Only a busy wait takes a quarter of a core; the figures are scripts/bench's.
BUSY=25
expect_idle() {
    local share
    share="$(cpu_share "$GAME_PID" 3)"
    echo "  $1: $share % of a core"
    awk -v s="$share" -v b="$BUSY" 'BEGIN { exit !(s < b) }' ||
        fail "$1 keeps $share % of a core busy"
}

# What the window shows, brought back to 320x240, against the frame the game
# itself writes with F12: a stale, cropped or shifted picture differs in far
# more than the few pixels that scaling by 3.2 moves.
expect_shows_frame() {
    local what="$1" area="$2" reference differ
    rm -f "$SHOTS"/*.png
    xdotool key F12
    reference=""
    for _ in $(seq 50); do
        sleep 0.1
        reference="$(ls "$SHOTS"/*.png 2>/dev/null || true)"
        reference="${reference%%$'\n'*}"
        [ -n "$reference" ] && [ -s "$reference" ] && break
    done
    [ -n "$reference" ] || fail "$what: F12 wrote no screenshot"
    sleep 0.2
    if [ "$area" = root ]; then
        import -window root "$WORK/shown.png"
    else
        window_image "$WINDOW" "$WORK/shown.png" || fail "$what: no picture of the window"
    fi
    convert "$WORK/shown.png" -filter point -resize '320x240!' "$WORK/shown-small.png"
    differ="$(compare -metric AE -fuzz 12% "$WORK/shown-small.png" "$reference" null: 2>&1 || true)"
    SHOT="$WORK/shown.png"
    [ "${differ%%.*}" -lt 2000 ] 2>/dev/null ||
        fail "$what: the window does not show the game's frame ($differ of 76800 pixels differ)"
}

geometry() { xwininfo -id "$WINDOW" | awk '/Absolute upper-left X|Absolute upper-left Y|Width|Height/ { printf "%s ", $NF }'; }

# The window's place and size once it has settled (a window manager takes
# its time on a busy machine): EXPECTED within five seconds, or what it is.
settled_geometry() {
    local now
    for _ in $(seq 50); do
        now="$(geometry)"
        [ "$now" = "$1" ] && break
        sleep 0.1
    done
    echo "$now"
}

# F11 covers the screen with the current picture at once, and a second F11
# gives back the window as it was, with its picture.
expect_fullscreen_both_ways() {
    local screen="$1" before after
    before="$(geometry)"
    key F11
    after="$(settled_geometry "0 0 1024 768 ")"
    [ "$after" = "0 0 1024 768 " ] || fail "$screen: F11 did not cover the 1024x768 screen: $after"
    expect_shows_frame "$screen in fullscreen" root
    key F11
    after="$(settled_geometry "$before")"
    [ "$after" = "$before" ] || fail "$screen: the second F11 left the window at $after, not $before"
    expect_shows_frame "$screen back in its window" window
}

fullscreen_on_every_screen() {
    start_game "$GAME"
    expect_fullscreen_both_ways "the title splash"
    key Return
    expect_fullscreen_both_ways "the main menu"
    key Return
    expect_fullscreen_both_ways "a battle"
    key Return
    expect_fullscreen_both_ways "the pause menu"
    key Down Down Down Return Down Down Return
    expect_ended_with 0
}

# HEDGEROW_FULLSCREEN=1, as a handheld's launcher sets it: fullscreen from
# the first frame, the picture at the largest whole multiple that fits the
# 1024x768 screen (three times, 960x720), centred on black: the game's own
# frame (F12) made three times larger at (32, 24), every pixel (within the
# two levels by which widening 16-bit colours may differ).
expect_whole_multiple() {
    local what="$1" reference="" differ
    rm -f "$SHOTS"/*.png
    xdotool key F12
    for _ in $(seq 50); do
        sleep 0.1
        reference="$(ls "$SHOTS"/*.png 2>/dev/null | head -n 1 || true)"
        [ -n "$reference" ] && [ -s "$reference" ] && break
    done
    [ -n "$reference" ] || fail "$what: F12 wrote no screenshot"
    convert -size 1024x768 xc:black \( "$reference" -filter point -resize 300% \) \
        -geometry +32+24 -composite -depth 8 "$WORK/whole.png"
    sleep 0.2
    SHOT="$WORK/shown.png"
    import -window root -depth 8 "$SHOT"
    differ="$(compare -metric AE -fuzz 1% "$SHOT" "$WORK/whole.png" null: 2>&1 || true)"
    [ "$differ" = 0 ] ||
        fail "$what: not three times larger and centred on black ($differ pixels differ)"
}

fullscreen_from_the_start() {
    start_game env HEDGEROW_FULLSCREEN=1 SDL12COMPAT_SCALE_METHOD=nearest "$GAME"
    key Return
    expect_whole_multiple "the main menu"
    key Return
    expect_whole_multiple "a battle"
    key Return Down Down Down Return Down Down Return
    expect_ended_with 0
}

cd "$WORK"
ln -s "$ROOT/graficos" graficos

if [ "$PART" = screens ]; then
    # At the game's own scale: three times larger on this 1024x768 screen.
    unset SDL12COMPAT_WINDOW_SCALING
    echo "fullscreen without a window manager"
    fullscreen_on_every_screen
    echo "fullscreen from the start at whole multiples, without a window manager"
    fullscreen_from_the_start

    start_window_manager
    echo "fullscreen with a window manager"
    fullscreen_on_every_screen
    echo "fullscreen from the start at whole multiples, with a window manager"
    fullscreen_from_the_start

    echo "an idle processor on every screen"
    start_game "$GAME"
    expect_idle "the title splash"
    key Return
    expect_idle "the main menu"
    key Return
    expect_idle "a battle with nothing pressed"
    key Return
    expect_idle "the pause menu"
    key Down Down Down Return Down Down Return
    expect_ended_with 0
    echo "desktop screens: passed"
    exit 0
fi

[ "$PART" = keys ] || fail "no part called $PART"
start_window_manager

# A soldier under orders: with the cursor on the one at (64, 64), X held for
# the command menu, A for MOVE.
order_a_move() {
    key_down x
    key_up x
    key a
    shot ordered
    diamond_shown || fail "no move-range diamond after MOVE"
}

echo "desktop shortcuts never act on the game"
start_game "$GAME"
key ctrl+Return alt+Return super+Return
shot splash_after_shortcuts
expect_pixel 0 0 "0,0,0" "the title splash, still"
key Return
key ctrl+Return alt+Return super+Return
shot menu_after_shortcuts
pointer_at 83 || fail "a shortcut moved the pointer"
key ctrl+Down alt+Down
shot menu_after_more_shortcuts
pointer_at 83 || fail "Ctrl+Down or Alt+Down moved the pointer"
key Return
key Left Left Left Up Up Up
key_down x
key_up x
key ctrl+a alt+a super+a
shot command_menu_after_shortcuts
expect_pixel 146 91 "$RED" "the command menu, still open"
key a
shot ordered
diamond_shown || fail "no move-range diamond after MOVE"
focus
xdotool keydown Control_L keydown b
sleep 0.4
xdotool keyup b keyup Control_L
sleep 0.2
shot after_ctrl_b
diamond_shown || fail "Ctrl+B withdrew the orders"
key alt+Tab
key alt+b
shot after_alt_tab
diamond_shown || fail "Alt+Tab or Alt+B withdrew the orders"
key_down b
key_up b
shot after_b
diamond_shown && fail "B alone did not withdraw the orders"

echo "keys held across a change of focus"
xmessage -name other "another window" >/dev/null 2>&1 &
OTHER_PID=$!
OTHER="$(find_window --class Xmessage)"
[ -n "$OTHER" ] || fail "no other window"
# B held in the game, let go in the other window.
key_down b
xdotool windowfocus --sync "$OTHER"
sleep 0.3
xdotool keyup b
sleep 0.3
focus
order_a_move
sleep 0.5
shot after_focus_back
diamond_shown || fail "B let go in another window still withdraws the orders"
# B pressed in the other window and still down when the game has the keys.
key_down b
key_up b
xdotool windowfocus --sync "$OTHER"
xdotool keydown b
sleep 0.3
focus
order_a_move
sleep 0.5
shot with_b_from_elsewhere
diamond_shown || fail "B pressed in another window withdraws the orders"
xdotool keyup b
kill "$OTHER_PID" 2>/dev/null || true
kill -TERM "$GAME_PID"
expect_ended_with 0

echo "screenshots in the user's data folder, from a read-only working folder"
mkdir -p "$WORK/readonly"
ln -s "$ROOT/graficos" "$WORK/readonly/graficos"
chmod 555 "$WORK/readonly"
cd "$WORK/readonly"
unset XDG_DATA_HOME
start_game "$GAME"
key F12 F12
shots="$(ls "$HOME"/.local/share/hedgerow/screenshots/hedgerow-*.png 2>/dev/null | wc -l)"
[ "$shots" -eq 2 ] || fail "two presses of F12 made $shots screenshots"
[ "$(ls -A "$WORK/readonly")" = graficos ] || fail "a screenshot went into the working folder"
name="$(xdotool getwindowname "$WINDOW")"
case "$name" in
"Hedgerow - screenshot ~/.local/share/hedgerow/screenshots/hedgerow-"*.png) ;;
*) fail "the caption does not name the screenshot: $name" ;;
esac
sleep 4.5
[ "$(xdotool getwindowname "$WINDOW")" = Hedgerow ] || fail "the caption did not come back to Hedgerow"
kill -TERM "$GAME_PID"
expect_ended_with 0

echo "a screenshot that cannot be written costs one line"
touch "$WORK/not-a-folder"
export XDG_DATA_HOME="$WORK/not-a-folder"
start_game "$GAME"
key F12
key Return
shot menu_after_failed_shot
pointer_at 83 || fail "the game did not go on after a failed screenshot"
caption="$(xdotool getwindowname "$WINDOW")"
[ "$caption" = "Hedgerow - no screenshot: Not a directory" ] ||
    fail "the caption does not say why the screenshot failed: $caption"
kill -TERM "$GAME_PID"
expect_ended_with 0
[ "$(wc -l <"$WORK/game.err")" -eq 1 ] || fail "a failed screenshot said: $(cat "$WORK/game.err")"
grep -q "no screenshot: $WORK/not-a-folder" "$WORK/game.err" || fail "$(cat "$WORK/game.err")"

echo "a hostile key map"
unset XDG_DATA_HOME
cd "$WORK"
mkdir -p "$XDG_CONFIG_HOME/hedgerow"
map="$XDG_CONFIG_HOME/hedgerow/keys.conf"
{
    printf 'START = s\n'
    printf 'nonsense without an equals sign\n'
    printf 'JUMP = j\n'
    printf 'A = no_such_key\n'
    printf 'B = s\n'
    printf 'X = \001\377\n'
    head -c 30000 /dev/zero | tr '\0' 'q'
    printf '\n'
} >"$map"
start_game "$GAME"
key Return
shot splash_after_return
expect_pixel 0 0 "0,0,0" "the title splash: Return is no longer START"
key s
shot menu_after_s
pointer_at 83 || fail "s, which the map makes START, did not end the splash"
kill -TERM "$GAME_PID"
expect_ended_with 0
for line in 2 3 4 5 6 7; do
    grep -q "^hedgerow: $map:$line: .*; line ignored$" "$WORK/game.err" ||
        fail "line $line of the key map was not reported: $(cat "$WORK/game.err")"
done
[ "$(wc -l <"$WORK/game.err")" -eq 6 ] || fail "the key map was reported as: $(cat "$WORK/game.err")"
[ "$(wc -c <"$WORK/game.err")" -lt 2000 ] || fail "the report of the key map is too long"

for kind in folder pipe; do
    rm -rf "$map"
    if [ "$kind" = folder ]; then mkdir "$map"; else mkfifo "$map"; fi
    start_game "$GAME"
    key Return
    shot "menu_with_a_$kind"
    pointer_at 83 || fail "with a $kind for a key map, Return did not end the splash"
    kill -TERM "$GAME_PID"
    expect_ended_with 0
    grep -q "^hedgerow: $map: not a regular file; the built-in keys are used$" "$WORK/game.err" ||
        fail "a $kind for a key map was reported as: $(cat "$WORK/game.err")"
done
echo "desktop keys: passed"
