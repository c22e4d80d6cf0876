#!/usr/bin/env bash
# Builds the Debian package, checks it as lintian and Debian's tools do,
# unpacks it into a root of its own and runs the installed launcher: its
# answers to arguments, and the game started to the title splash from
# anywhere, as a user would after installing, and bare from its data folder.
# Usage: package.sh BUILD_DIR SOURCE_DIR STARTUP_SHIM
set -euo pipefail
BUILD="$(readlink -f "$1")"
SOURCE="$(readlink -f "$2")"
SHIM="$(readlink -f "$3")"
source "$(dirname "$0")/x_session.sh"

cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 5 "$WORK/cpack.log")"
deb="$(ls "$WORK"/package/hedgerow_*.deb)"
dpkg-deb -x "$deb" "$WORK/root"
ROOT="$WORK/root"

echo "the files, where Debian puts a game's"
expected="usr/games/hedgerow
usr/lib/games/hedgerow/hedgerow
usr/share/games/hedgerow/graficos/fuente.bmp
usr/share/applications/hedgerow.desktop
usr/share/metainfo/example.hedgerow.hedgerow.metainfo.xml
usr/share/man/man6/hedgerow.6.gz
usr/share/doc/hedgerow/copyright
usr/share/doc/hedgerow/changelog.gz
usr/share/games/hedgerow/keys-handheld.conf"
for size in 16 32 48 64 128 256; do
    expected+=$'\n'"usr/share/icons/hicolor/${size}x${size}/apps/hedgerow.png"
done
found="$(cd "$ROOT" && find . ! -type d | sed 's|^\./||' | sort)"
if [ "$found" != "$(sort <<<"$expected")" ]; then
    diff <(sort <<<"$expected") <(echo "$found") >&2 || true
    fail "the package's files are not the expected ones (< expected, > found)"
fi

echo "the control fields"
version="$(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the section games"
depends="$(dpkg-deb -f "$deb" Depends)"
# The compatibility layer first, the classic library only as the other choice,
# and nowhere named alone.
case "$depends" in
"libsdl1.2-compat-shim | libsdl1.2debian (>= 1.2.15), "*) ;;
*) fail "the package does not depend on the compatibility layer first: $depends" ;;
esac
[ "$(grep -o 'libsdl1\.2debian' <<<"$depends" | wc -l)" -eq 1 ] ||
    fail "the classic SDL is named more than once: $depends"
for library in libsdl-image1.2 libsdl-mixer1.2 libpng16-16 libc6; do
    grep -q "\b$library\b" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 4 ] || fail "no extended description"

echo "lintian"
lintian --info --pedantic "$deb" >"$WORK/lintian.txt" 2>&1 || true
grep -v '^running with root privileges' "$WORK/lintian.txt" >"$WORK/tags.txt" || true
if grep -q '^[EW]:' "$WORK/tags.txt"; then
    cat "$WORK/tags.txt" >&2
    fail "lintian finds errors or warnings"
fi
# This build is not made with Debian's hardening flags (scripts/package is);
# every other tag must be gone.
if grep -v -E '^[IP]: hedgerow: hardening-no-(bindnow|fortify-functions) ' "$WORK/tags.txt" |
    grep '^[IPX]:' >/dev/null; then
    cat "$WORK/tags.txt" >&2
    fail "lintian has more to say than the hardening flags of a developer's build"
fi

echo "the versions agree"
zcat "$ROOT/usr/share/doc/hedgerow/changelog.gz" >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's latest entry is not version $version"
metainfo="$ROOT/usr/share/metainfo/example.hedgerow.hedgerow.metainfo.xml"
release="$(grep -m 1 '<release ' "$metainfo" || true)"
grep -q "version=\"$version\"" <<<"$release" ||
    fail "the AppStream metadata's latest release is not $version"
[ "$("$ROOT/usr/games/hedgerow" --version)" = "hedgerow $version" ] ||
    fail "hedgerow --version does not say 'hedgerow $version'"

echo "the menu entry, the metadata, the manual page, the copyright"
desktop-file-validate "$ROOT/usr/share/applications/hedgerow.desktop" ||
    fail "desktop-file-validate refuses the menu entry"
grep -q '^Keywords=.*tactics' "$ROOT/usr/share/applications/hedgerow.desktop" ||
    fail "the menu entry has no keywords"
# Exactly what docs/install.md says passes: offline, one note and nothing
# else, that the placeholder ID's "example" is no top-level domain the
# validator knows. (Online it also fetches the home page and the screenshots,
# which the placeholder addresses do not give.)
appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.txt" 2>&1 ||
    fail "appstreamcli validate --no-net refuses the metadata: $(cat "$WORK/appstream.txt")"
remarks="$(grep -E '^[A-Z]: ' "$WORK/appstream.txt" || true)"
[ "$remarks" = "I: example.hedgerow.hedgerow:3: cid-maybe-not-rdns example.hedgerow.hedgerow" ] ||
    fail "appstreamcli validate --no-net says more than docs/install.md does: $(cat "$WORK/appstream.txt")"
grep -q '<launchable type="desktop-id">hedgerow.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not launch hedgerow.desktop"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metadata has no screenshot"
# Its screenshots are the README's, served from the sources.
for shot_file in $(sed -n 's|.*<image [^>]*>.*/docs/screens/\([^<]*\)</image>.*|\1|p' "$metainfo"); do
    [ -f "$SOURCE/docs/screens/$shot_file" ] || fail "the metadata shows docs/screens/$shot_file, which is not there"
done
[ "$(grep -c '<image ' "$metainfo")" -eq "$(grep -c '<image [^>]*>.*/docs/screens/' "$metainfo")" ] ||
    fail "the metadata shows a screenshot from elsewhere than docs/screens/"
for control in keyboard gamepad; do
    grep -q "<control>$control</control>" "$metainfo" || fail "the metadata does not name the $control"
done
man="$ROOT/usr/share/man/man6/hedgerow.6.gz"
gzip -t "$man" || fail "the manual page is not gzip"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man" 2>"$WORK/man.err" >/dev/null
[ ! -s "$WORK/man.err" ] || fail "man warns about the manual page: $(cat "$WORK/man.err")"
MANWIDTH=200 man -l "$man" 2>/dev/null | col -b >"$WORK/man.txt"
# Set ragged: justified text pads a line with runs of spaces between words,
# ragged text has them only after a sentence's end. An 80-column terminal's
# view of the sections of running text.
MANWIDTH=80 man -l "$man" 2>/dev/null | col -bx >"$WORK/man80.txt"
gaps="$(sed -n -e '/^DESCRIPTION$/,/^OPTIONS$/p' -e '/^KEY MAP$/,/^ENVIRONMENT$/p' \
    -e '/^EXIT STATUS$/,$p' "$WORK/man80.txt" | grep -E '^ +[^ ].*[^ .?!)]  +[^ ]' || true)"
[ -z "$gaps" ] || fail "the manual page is justified, with gaps between words: $gaps"
for said in "hedgerow - " "--help" "--version" "keys.conf" "HEDGEROW_KEYS" "left_ctrl" \
    "/usr/share/games/hedgerow/keys-handheld.conf" "~/.local/share/hedgerow/screenshots/" \
    "hedgerow-YYYYMMDD-HHMMSS.png" "F11" "SDL12COMPAT_WINDOW_SCALING" \
    "SDL12COMPAT_SCALE_METHOD" "SDL12COMPAT_USE_GAME_CONTROLLERS" "SDL_AUDIODRIVER" \
    "/usr/share/games/hedgerow/graficos/fuente.bmp" "Backspace" "LB, RB"; do
    grep -qF -- "$said" "$WORK/man.txt" || fail "the manual page does not say '$said'"
done
copyright="$ROOT/usr/share/doc/hedgerow/copyright"
read -r format <"$copyright" || true
[ "$format" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
    fail "the copyright file is not machine-readable"
grep -q '^Files: .*assets/\*\.png.*graficos/fuente\.bmp' "$copyright" ||
    fail "the copyright file does not name the pictures and the font"
grep -q '^License: Expat$' "$copyright" || fail "the copyright file does not give the licence's text"

echo "the icons: square, transparent around the soldier"
for size in 16 32 48 64 128 256; do
    icon="$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/hedgerow.png"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(identify -format '%wx%h' "$icon")"
    for corner in "0 0" "$((size - 1)) 0"; do
        read -r x y <<<"$corner"
        alpha="$(convert "$icon" -crop "1x1+$x+$y" -format '%[fx:int(255*a)]' info:)"
        [ "$alpha" -eq 0 ] || fail "the ${size}x${size} icon is not transparent at ($x, $y)"
    done
    opaque="$(convert "$icon" -alpha extract -format '%[fx:mean]' info:)"
    awk -v m="$opaque" 'BEGIN { exit !(m > 0.5 && m < 0.95) }' ||
        fail "the ${size}x${size} icon is opaque over $opaque of its area, not a soldier on a clear ground"
done
kind="$(file -b "$ROOT/usr/lib/games/hedgerow/hedgerow")"
grep -q ', stripped' <<<"$kind" || fail "the game is not stripped: $kind"

echo "the launcher's arguments"
out="$("$ROOT/usr/games/hedgerow" --help)" || fail "hedgerow --help failed"
for said in "Usage: hedgerow" "Return" "Escape" "Backspace" "F11" "F12" "Ctrl, Alt or Super" \
    "LB, RB" "keys.conf" "HEDGEROW_KEYS" "~/.local/share/hedgerow/screenshots/" \
    "hedgerow-YYYYMMDD-HHMMSS.png" "SDL12COMPAT_WINDOW_SCALING=N" \
    "SDL12COMPAT_SCALE_METHOD=nearest" "SDL12COMPAT_USE_GAME_CONTROLLERS=1" "SDL_AUDIODRIVER=dummy" \
    "$ROOT/usr/share/games/hedgerow/keys-handheld.conf"; do
    grep -qF -- "$said" <<<"$out" || fail "hedgerow --help does not say '$said'"
done
[ "$("$ROOT/usr/games/hedgerow" -h)" = "$out" ] || fail "hedgerow -h is not hedgerow --help"
# Refused, each of them, with a usage line and status 2, and no game started.
for args in "-H" "--helpp" "play" "" "--help --help" "--version extra" "-- --help"; do
    status=0
    # shellcheck disable=SC2086
    if [ -z "$args" ]; then
        timeout 10 "$ROOT/usr/games/hedgerow" "" >"$WORK/args.out" 2>"$WORK/args.err" || status=$?
    else
        timeout 10 "$ROOT/usr/games/hedgerow" $args >"$WORK/args.out" 2>"$WORK/args.err" || status=$?
    fi
    [ "$status" -eq 2 ] || fail "hedgerow '$args' ended with $status, not 2"
    grep -q '^Usage: hedgerow' "$WORK/args.err" || fail "hedgerow '$args' gave no usage line on stderr"
    [ ! -s "$WORK/args.out" ] || fail "hedgerow '$args' wrote to stdout: $(cat "$WORK/args.out")"
done

# The window and the pad are the game's own settings, whoever starts it.
unset SDL12COMPAT_WINDOW_SCALING SDL12COMPAT_SCALE_METHOD SDL12COMPAT_USE_GAME_CONTROLLERS
GAME="$ROOT/usr/lib/games/hedgerow/hedgerow"
DATA="$ROOT/usr/share/games/hedgerow"

echo "the game, from anywhere"
cd /
start_game "$ROOT/usr/games/hedgerow"
expect_launched_splash installed_splash
kill -TERM "$GAME_PID"
expect_ended_with 0

echo "the game run bare from its data folder, as the launcher runs it"
cd "$DATA"
start_game "$GAME"
expect_launched_splash bare_splash
kill -TERM "$GAME_PID"
expect_ended_with 0
cd /

# pad_run NAME PROGRAM: a recorder preloaded into the game plugs in a pad
# before it starts, notes how the layer took it, and plays on it from the
# splash to the end; the launcher's shell carries the recorder unused.
pad_run() {
    local calls="$WORK/$1-calls.txt" status=0
    (cd "$DATA" && HEDGEROW_PRESS_ON_PAD=1 HEDGEROW_CALLS="$calls" \
        SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1 LD_PRELOAD="$SHIM" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
        timeout 60 "$2" >"$WORK/$1.out" 2>&1) || status=$?
    [ "$status" -eq 0 ] || fail "$1 on a pad ended with $status: $(cat "$WORK/$1.out" "$calls")"
    grep -qx "pad opened as a game controller" "$calls" ||
        fail "$1 did not take the pad in the one layout: $(cat "$calls")"
}
echo "a pad in the one layout, through the launcher and bare"
pad_run launcher "$ROOT/usr/games/hedgerow"
pad_run bare "$GAME"

# A relative HEDGEROW_KEYS names a file in the folder the player started
# from, though the launcher starts the game in its data folder: the game
# reads it there and reports its bad line by the whole path.
echo "a key map named from the player's folder"
mkdir "$WORK/player"
printf 'START = s\nnonsense\n' >"$WORK/player/my keys.conf"
cd "$WORK/player"
HEDGEROW_KEYS="my keys.conf" start_game "$ROOT/usr/games/hedgerow"
kill -TERM "$GAME_PID"
expect_ended_with 0
grep -qxF "hedgerow: $WORK/player/my keys.conf:2: expected BUTTON = KEY [KEY ...]; line ignored" \
    "$WORK/game.err" || fail "the relative key map was not read from the player's folder: $(cat "$WORK/game.err")"
cd /

# Without a display the installed launcher and the game say so and start nothing.
bash "$(dirname "$0")/no_display.sh" "$ROOT/usr/games/hedgerow"
bash "$(dirname "$0")/no_display.sh" "$GAME"
echo "package: passed"
