#!/usr/bin/env bash
# Installs the Debian package as a user would on a fresh Debian 12: makes a
# minimal bookworm root (essential packages and apt) with mmdebstrap from
# Debian's archive and runs clean_install_root.sh on it, which installs the
# package with apt, starts the game and purges it again. The root lives only
# for the run: mmdebstrap mounts and unmounts what the hook needs and removes
# the root afterwards. Needs root, for chroot.
# Usage: clean_install.sh DEB
set -euo pipefail
deb="$(readlink -f "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
if [ "$(id -u)" -ne 0 ]; then
    echo "clean_install.sh makes its Debian root with chroot: run it as root"
    exit 1
fi
case "$deb$here" in
*[[:space:]]*)
    echo "clean_install.sh cannot hand paths with spaces to mmdebstrap's hooks: $deb"
    exit 1
    ;;
esac

mmdebstrap --quiet --variant=apt --mode=root --format=null \
    --customize-hook="copy-in $deb /tmp" \
    --customize-hook="bash $here/clean_install_root.sh \"\$1\"" \
    bookworm /dev/null \
    "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"
