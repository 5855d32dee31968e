#!/usr/bin/env bash
# Brings the Debian 12 source packages of the libraries the Windows and web editions link
# (SDL2, libxmp, libsidplayfp) into a cache folder, unpacked, once.
# usage: editions/sources.sh CACHE_DIR
# Prints nothing on a second run. libsidplayfp: where the archive serves no source package for
# it, the tree named by VELDRANE_SIDPLAYFP_SRC (default libsidplayfp-2.4.2 in VELDRANE_CACHE,
# itself ~/.cache/veldrane by default: the same release's upstream tree with its submodules) is
# copied instead; without either the folder is left out and the callers skip their edition loudly.
# Runs beside each other take turns (a lock in CACHE_DIR); each folder appears whole or not at all.
set -euo pipefail
cache=${1:?usage: editions/sources.sh CACHE_DIR}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
exec 9>"$cache/.lock"
flock 9

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo

# A deb-src entry of our own, derived from the machine's own apt sources; theirs stay untouched.
add_source_entries() {
    local list=/etc/apt/sources.list.d/veldrane-src.sources
    [ -f "$list" ] && return 0
    local tmp
    tmp=$(mktemp)
    if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
        for f in /etc/apt/sources.list.d/*.sources; do
            [ "$f" = "$list" ] && continue
            sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
            echo >>"$tmp"
        done
    fi
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' >"$tmp.list" || true
        [ -s "$tmp.list" ] && $sudo install -m 644 "$tmp.list" /etc/apt/sources.list.d/veldrane-src.list
        rm -f "$tmp.list"
    fi
    [ -s "$tmp" ] && $sudo install -m 644 "$tmp" "$list"
    rm -f "$tmp"
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# fetch PACKAGE DIR: the unpacked source of PACKAGE as $cache/DIR (one package at a time: apt-get
# source unpacks nothing when one of several fails).
fetch() {
    local pkg=$1 dir=$2
    [ -d "$cache/$dir" ] && return 0
    add_source_entries
    local work
    work=$(mktemp -d "$cache/.fetch.XXXXXX")
    if (cd "$work" && apt-get source -qq --download-only "$pkg" >/dev/null 2>&1); then
        local dsc
        dsc=$(ls "$work"/*.dsc | head -1)
        dpkg-source --no-check -x "$dsc" "$work/src" >/dev/null
        mv "$work/src" "$cache/$dir"
        rm -rf "$work"
        return 0
    fi
    rm -rf "$work"
    return 1
}

fetch libsdl2 sdl2 || { echo "editions/sources.sh: no source package for libsdl2" >&2; exit 1; }
fetch libxmp libxmp || { echo "editions/sources.sh: no source package for libxmp" >&2; exit 1; }
if ! fetch libsidplayfp libsidplayfp; then
    upstream=${VELDRANE_SIDPLAYFP_SRC:-${VELDRANE_CACHE:-$HOME/.cache/veldrane}/libsidplayfp-2.4.2}
    if [ -f "$upstream/configure.ac" ] && [ -f "$upstream/src/builders/resid-builder/resid/sid.h" ]; then
        rm -rf "$cache/.libsidplayfp.copy"
        cp -a "$upstream" "$cache/.libsidplayfp.copy"
        mv -T "$cache/.libsidplayfp.copy" "$cache/libsidplayfp"
    else
        echo "editions/sources.sh: no source for libsidplayfp (no source package; no tree at $upstream)" >&2
        exit 3
    fi
fi
