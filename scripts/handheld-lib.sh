# Shared by scripts/handheld and scripts/test-handheld, sourced after lib.sh.
#
# Debian 11 (bullseye) roots for the handheld port, made with mmdebstrap
# into a cache outside the source tree and kept there: the build root, whose
# compiler and libraries are as old as the oldest firmwares' glibc allows, and
# the test's stand-in for a firmware.
#
# A root is keyed by what apt would install into it: the packages asked for
# and the versions of everything they bring, resolved against bullseye's
# archive through an apt configuration of its own in the cache (nothing of the
# machine's apt set-up is changed). A new point release or security update
# makes a new root; an unchanged archive finds the old one in seconds.

HANDHELD_CACHE="${HEDGEROW_HANDHELD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hedgerow-handheld}"
HANDHELD_SUITE=bullseye
# Bullseye's last point release: its glibc is 2.31, as the port manager's own
# builders have. (Its later security updates change no library the port
# carries or links against, and mirrors often keep them for amd64 only.)
HANDHELD_SOURCES=("deb http://deb.debian.org/debian bullseye main")

handheld_need_root() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "$1 builds and enters Debian 11 roots with chroot: run it as root" >&2
        exit 1
    fi
}

# handheld_resolve ARCHES VARIANT PACKAGE...: every package mmdebstrap's
# VARIANT (apt or extract) would put into a fresh root of those architectures
# (comma-separated, the first native) with those packages, with its version,
# one a line, sorted.
handheld_resolve() {
    local arches="$1" variant="$2"
    shift 2
    local apt="$HANDHELD_CACHE/apt-${arches//,/-}"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/etc/empty" "$apt/etc/trusted"
    printf '%s\n' "${HANDHELD_SOURCES[@]}" >"$apt/etc/sources.list"
    ln -sf /usr/share/keyrings/debian-archive-bullseye-{stable,automatic,security-automatic}.gpg \
        "$apt/etc/trusted/"
    : >"$apt/status"
    local extra=() arch
    IFS=, read -r -a extra <<<"$arches"
    local options=(-o Dir::Etc::SourceList="$apt/etc/sources.list" -o Dir::Etc::SourceParts="$apt/etc/empty"
        -o Dir::Etc::Preferences=/dev/null -o Dir::Etc::PreferencesParts="$apt/etc/empty"
        -o Dir::State::Lists="$apt/lists" -o Dir::State::status="$apt/status"
        -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1
        -o Dir::Etc::Trusted=/dev/null -o Dir::Etc::TrustedParts="$apt/etc/trusted"
        -o APT::Architecture="${extra[0]}" -o APT::Install-Recommends=false)
    for arch in "${extra[@]}"; do
        options+=(-o APT::Architectures::="$arch")
    done
    [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
    apt-get -qq "${options[@]}" update
    # The variant's own set: for apt, Priority required and apt; for extract,
    # the essential packages.
    local base="" field="Essential: yes"
    [ "$variant" != apt ] || { base=apt; field="Priority: required"; }
    base+=" $(apt-cache "${options[@]}" dumpavail |
        awk -v field="$field" '/^Package:/ { p = $2 } $0 == field { print p }' | sort -u)"
    local plan
    # shellcheck disable=SC2086
    plan="$(apt-get "${options[@]}" -s install $base "$@")"
    awk '$1 == "Inst" { print $2, $3 }' <<<"$plan" | tr -d '()[]' | sort
}

# handheld_root NAME VARIANT ARCHES PACKAGE...: sets HANDHELD_ROOT to a root
# of those packages, made once per resolved set. VARIANT apt installs them
# with dpkg, whose scripts run under qemu for a foreign architecture; extract
# only unpacks them beside the essential packages and builds the loader's
# cache (with qemu through binfmt_misc for a foreign architecture): all that a
# root which only runs programs needs, in a tenth of the time.
handheld_root() {
    local name="$1" variant="$2" arches="$3"
    shift 3
    local key
    key="$({
        echo "$arches $variant"
        printf '%s\n' "$@" "${HANDHELD_SOURCES[@]}"
        handheld_resolve "$arches" "$variant" "$@"
    } | sha256sum | cut -c1-16)"
    HANDHELD_ROOT="$HANDHELD_CACHE/$name-$key"
    if [ -f "$HANDHELD_ROOT.complete" ]; then
        echo "Root $name: $HANDHELD_ROOT (cached)"
        return 0
    fi
    echo "Root $name: making $HANDHELD_ROOT with mmdebstrap (a few minutes, once)"
    rm -rf "$HANDHELD_ROOT"
    local include essential=()
    include="$(IFS=,; echo "$*")"
    [ "$variant" = apt ] || essential=(--include='?essential')
    mmdebstrap ${HANDHELD_MMDEBSTRAP_VERBOSE:---quiet} --mode=root --variant="$variant" \
        --architectures="$arches" "${essential[@]}" --include="$include" \
        --aptopt='APT::Install-Recommends "false"' \
        "$HANDHELD_SUITE" "$HANDHELD_ROOT" "${HANDHELD_SOURCES[@]}"
    [ "$variant" = apt ] || chroot "$HANDHELD_ROOT" /sbin/ldconfig
    touch "$HANDHELD_ROOT.complete"
    # Roots of an older archive are of no more use.
    local old
    for old in "$HANDHELD_CACHE/$name"-*.complete; do
        [ "$old" = "$HANDHELD_ROOT.complete" ] || rm -rf "${old%.complete}" "$old"
    done
}

# The build root: bullseye's own cross compiler (g++ 10, glibc 2.31) and the
# headers and libraries the port's libraries and the game build against.
HANDHELD_BUILD_PACKAGES=(crossbuild-essential-arm64 cmake make pkg-config zip file
    libsdl2-dev:arm64 libpng-dev:arm64 zlib1g-dev:arm64 libx11-dev:arm64)

# The stand-in for a firmware: SDL2 and what it needs, nothing of SDL 1.2.
HANDHELD_FIRMWARE_PACKAGES=(libsdl2-2.0-0)

# The newest glibc a firmware still in use has (an Ubuntu 19.10 base).
HANDHELD_GLIBC=2.30

# handheld_glibc_needed ELF: the highest GLIBC_ symbol version it asks for.
handheld_glibc_needed() {
    local versions
    versions="$(readelf -W --version-info "$1")"
    { grep -o 'GLIBC_[0-9][0-9.]*' <<<"$versions" || true; } | sed 's/GLIBC_//' | sort -V | tail -n 1
}

# handheld_check_glibc FOLDER: every ELF file below it needs no glibc newer
# than HANDHELD_GLIBC; says the highest of each.
handheld_check_glibc() {
    local file kind needed bad=0
    while IFS= read -r -d '' file; do
        kind="$(file -b "$file")"
        case "$kind" in
        ELF*) ;;
        *) continue ;;
        esac
        needed="$(handheld_glibc_needed "$file")"
        echo "  ${file#"$1"/}: GLIBC_${needed:-none}"
        if [ -n "$needed" ] && [ "$(printf '%s\n' "$needed" "$HANDHELD_GLIBC" | sort -V | tail -n 1)" != "$HANDHELD_GLIBC" ]; then
            echo "${file#"$1"/} needs GLIBC_$needed, newer than the firmwares' $HANDHELD_GLIBC" >&2
            bad=1
        fi
    done < <(find "$1" -type f -print0 | sort -z)
    return "$bad"
}

# handheld_enter ROOT: mounts what a build or a game in ROOT needs (/proc,
# /dev, /sys, and /tmp of its own) until handheld_leave, which a trap calls.
HANDHELD_MOUNTS=()
handheld_enter() {
    local root="$1" point
    for point in proc sys dev dev/pts; do
        mkdir -p "$root/$point"
    done
    mount -t proc proc "$root/proc" && HANDHELD_MOUNTS+=("$root/proc")
    mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys" && HANDHELD_MOUNTS+=("$root/sys")
    mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && HANDHELD_MOUNTS+=("$root/dev")
}

# handheld_bind FROM TO: FROM seen at TO inside a root, until handheld_leave.
handheld_bind() {
    mkdir -p "$2"
    mount --bind "$1" "$2" && HANDHELD_MOUNTS+=("$2")
}

handheld_leave() {
    local i
    for ((i = ${#HANDHELD_MOUNTS[@]} - 1; i >= 0; i--)); do
        umount -R "${HANDHELD_MOUNTS[i]}" 2>/dev/null || umount -lR "${HANDHELD_MOUNTS[i]}" 2>/dev/null || true
    done
    HANDHELD_MOUNTS=()
}
