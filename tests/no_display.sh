#!/usr/bin/env bash
# The game, or its launcher, started with no display at all: one line on
# stderr that says what is missing and what to do, status 1, and no game left
# running; whether the display's variables are unset or set empty.
# Usage: no_display.sh [EMULATOR...] PROGRAM (a cross build's under its emulator)
set -euo pipefail
command=("$@")
program="${*: -1}"
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
fail() {
    echo "FAIL: $program without a display ($how): $*" >&2
    exit 1
}
for how in unset empty; do
    if [ "$how" = unset ]; then
        without=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
    else
        without=(env DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=)
    fi
    status=0
    out="$("${without[@]}" timeout 60 "${command[@]}" 2>"$err")" || status=$?
    [ "$status" -ne 124 ] || fail "still running after a minute"
    [ "$status" -eq 1 ] || fail "status $status, not 1"
    [ -z "$out" ] || fail "it printed on stdout: $out"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "not one line on stderr: $(cat "$err")"
    grep -q "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)" "$err" || fail "$(cat "$err")"
    grep -q "set DISPLAY" "$err" || fail "it does not say what to do: $(cat "$err")"
done
echo "no display: passed ($(cat "$err"))"
