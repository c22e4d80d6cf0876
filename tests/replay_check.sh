#!/usr/bin/env bash
# The replay tool: the same script gives the same pictures twice, byte for
# byte, screenshots and filmed frames alike, a bad line is refused with its
# number, and what docs/replay.md shows plays.
# Usage: replay_check.sh [EMULATOR...] HEDGEROW_REPLAY   (from the repository
# root; the emulator, if any, runs a tool built for another machine)
set -euo pipefail
REPLAY=("${@:1:$#-1}" "$(readlink -f "${!#}")")
ROOT="$PWD"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

for run in first second; do
    mkdir -p "$WORK/$run"
    ln -s "$ROOT/graficos" "$WORK/$run/graficos"
    for script in tour advance; do
        (cd "$WORK/$run" && "${REPLAY[@]}" "$ROOT/tests/replays/$script.txt")
    done
done
count=0
for picture in "$WORK"/first/*.png; do
    cmp -s "$picture" "$WORK/second/$(basename "$picture")" ||
        { echo "FAIL: $(basename "$picture") differs between two runs" >&2; exit 1; }
    count=$((count + 1))
done
# The tour's eight shots, and one frame for each of the 159 input points that
# advance.txt films, numbered from 0.
[ "$count" -eq $((8 + 159)) ] || { echo "FAIL: the replays wrote $count pictures, not 167" >&2; exit 1; }
[ -f "$WORK/first/advance-0000.png" ] && [ -f "$WORK/first/advance-0158.png" ] ||
    { echo "FAIL: the film's frames are not numbered 0000 to 0158" >&2; exit 1; }

status=0
"${REPLAY[@]}" tests/replays/bad.txt 2>"$WORK/error" || status=$?
[ "$status" -eq 2 ] || { echo "FAIL: a bad script ended with $status" >&2; exit 1; }
grep -q "bad.txt:3: unknown button 'Q'" "$WORK/error" ||
    { echo "FAIL: the error does not name the line: $(cat "$WORK/error")" >&2; exit 1; }
# The scripts that docs/replay.md names, and its example, play to their end.
mkdir -p "$WORK/docs"
ln -s "$ROOT/graficos" "$WORK/docs/graficos"
named="$(grep -o 'hedgerow-replay tests/replays/[^ ]*' docs/replay.md | cut -d' ' -f2)"
[ -n "$named" ] || { echo "FAIL: docs/replay.md names no script" >&2; exit 1; }
for script in $named; do
    (cd "$WORK/docs" && "${REPLAY[@]}" "$ROOT/$script") ||
        { echo "FAIL: $script, named in docs/replay.md, does not play" >&2; exit 1; }
done
sed -n '/^## An example/,$ s/^    //p' docs/replay.md >"$WORK/docs/example.txt"
(cd "$WORK/docs" && "${REPLAY[@]}" example.txt) ||
    { echo "FAIL: the example of docs/replay.md does not play" >&2; exit 1; }
[ -f "$WORK/docs/attack_cursor.png" ] ||
    { echo "FAIL: the example of docs/replay.md took no shot" >&2; exit 1; }
echo "replay: passed"
