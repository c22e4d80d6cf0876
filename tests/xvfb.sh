# Sourced by the tests that draw on an X display of their own; they define
# WORK, their folder, and fail.
#
# start_xvfb WIDTHxHEIGHT: an Xvfb screen of that size on a free display
# Xvfb picks itself and tells us, in DISPLAY; its process in XVFB_PID, its
# log in $WORK/xvfb.log. Never reset: an X server resets when its last
# client leaves and refuses whoever connects meanwhile, and without a window
# manager the game is often the only client, or one xdotool has just left:
# a game started at that moment finds no display. The moment is short on a
# quiet machine and longer on a loaded one, where Xvfb waits its turn.
start_xvfb() {
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$WORK/display" \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(head -n 1 "$WORK/display")"
    export DISPLAY
}
