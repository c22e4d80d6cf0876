#!/bin/bash
# Hedgerow on a Linux handheld. Started from the firmware's ports menu, beside
# the folder hedgerow/ that holds the game. Under PortMaster it takes the pad's
# mapping from PortMaster's control.txt; without it, it runs from its own
# folder with SDL's own mappings. Everything the game writes (the key map,
# screenshots) and its log, log.txt, stay in hedgerow/.

XDG_DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}"
controlfolder=""
for folder in /opt/system/Tools/PortMaster /opt/tools/PortMaster "$XDG_DATA_HOME/PortMaster" \
    /roms/ports/PortMaster; do
    if [ -f "$folder/control.txt" ]; then
        controlfolder="$folder"
        break
    fi
done

if [ -n "$controlfolder" ]; then
    # shellcheck disable=SC1091
    source "$controlfolder/control.txt"
    # shellcheck disable=SC1090
    [ -f "$controlfolder/mod_$CFW_NAME.txt" ] && source "$controlfolder/mod_$CFW_NAME.txt"
    get_controls
fi

# The port's folder: where PortMaster keeps its ports, or beside this script.
GAMEDIR=""
if [ -n "${directory:-}" ] && [ -d "/$directory/ports/hedgerow" ]; then
    GAMEDIR="/$directory/ports/hedgerow"
else
    GAMEDIR="$(cd "$(dirname "$0")/hedgerow" && pwd)"
fi
cd "$GAMEDIR" || exit 1
exec >"$GAMEDIR/log.txt" 2>&1

echo "Hedgerow on ${DEVICE_NAME:-an unnamed device} (${CFW_NAME:-no known firmware}," \
    "${DISPLAY_WIDTH:-?}x${DISPLAY_HEIGHT:-?}, $(uname -m)), from $GAMEDIR"
if [ -z "$controlfolder" ]; then
    echo "PortMaster's control.txt not found: SDL's own pad mappings apply"
fi
if [ -n "${DEVICE_ARCH:-}" ] && [ "$DEVICE_ARCH" != aarch64 ]; then
    echo "This port is built for aarch64, and this device is $DEVICE_ARCH"
fi

# The player's files inside the port's folder: the key map in
# conf/hedgerow/keys.conf, screenshots in data/hedgerow/screenshots/.
export HOME="$GAMEDIR"
export XDG_CONFIG_HOME="$GAMEDIR/conf"
export XDG_DATA_HOME="$GAMEDIR/data"
export XDG_CACHE_HOME="$GAMEDIR/cache"
# A firmware whose buttons arrive as keys (A, B and Y as Left Ctrl, Left Alt
# and Left Shift) needs the handheld's key map; on a pad it changes nothing.
# The player's own keys.conf, when there is one, is read instead.
if [ ! -f "$XDG_CONFIG_HOME/hedgerow/keys.conf" ]; then
    export HEDGEROW_KEYS="$GAMEDIR/keys-handheld.conf"
fi

# The pad in one layout, by the letters printed on it; PortMaster's mapping
# of this device's pad, when there is one, before SDL's own.
export SDL12COMPAT_USE_GAME_CONTROLLERS=1
if [ -n "${sdl_controllerconfig:-}" ]; then
    export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
fi
# The whole screen, at the largest whole multiple of 320x240 that fits,
# centred, with sharp pixels.
export HEDGEROW_FULLSCREEN=1
export SDL12COMPAT_SCALE_METHOD=nearest
# Most firmwares run no display server: SDL2 draws on the panel through
# KMS/DRM, which the game, finding neither DISPLAY nor WAYLAND_DISPLAY, would
# not try on its own. A firmware's own choice stays.
if [ -z "${SDL_VIDEODRIVER:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export SDL_VIDEODRIVER=kmsdrm
fi
# The libraries the firmware lacks; SDL2 and the rest are the firmware's.
export LD_LIBRARY_PATH="$GAMEDIR/libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

./hedgerow
status=$?
echo "Hedgerow ended with status $status"

if [ -n "$controlfolder" ] && command -v pm_finish >/dev/null 2>&1; then
    pm_finish
fi
exit "$status"
