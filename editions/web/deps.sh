#!/usr/bin/env bash
# Builds SDL2, libxmp and libsidplayfp for wasm from their Debian sources into BUILD_DIR/deps/prefix
# (static libraries, headers, pkg-config files), once: a second run rebuilds nothing.
# usage: editions/web/deps.sh BUILD_DIR
# Exits 3 (having said why) when a library's source cannot be had; callers then skip the web edition.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: editions/web/deps.sh BUILD_DIR}
mkdir -p "$build"
build=$(cd "$build" && pwd)
. "$here/env.sh"

deps=$build/deps
prefix=$deps/prefix
sources=${VELDRANE_SOURCES:-$build/sources}
jobs=${VELDRANE_JOBS:-8}
# Kept in the stamps: a change here rebuilds the libraries.
cflags="-O3 -msimd128"

status=0
"$here/../sources.sh" "$sources" || status=$?
[ "$status" -eq 0 ] || exit "$status"
mkdir -p "$deps/work" "$prefix"
# One build at a time in a folder (a second waits, then finds the work done).
exec 9>"$deps/.lock"
flock 9

# done_already NAME: true when NAME was built from these sources with these flags.
version_of() { head -1 "$sources/$1/debian/changelog" 2>/dev/null || grep -m1 AC_INIT "$sources/$1/configure.ac"; }
stamp_of() { echo "$cflags; emcc $(emcc -dumpversion); $(version_of "$1")"; }
done_already() { [ -f "$deps/$1.stamp" ] && [ "$(cat "$deps/$1.stamp")" = "$(stamp_of "$1")" ]; }
mark_done() { stamp_of "$1" >"$deps/$1.stamp"; }

# Quiet unless it fails: the log then goes to stderr.
run_logged() {
    local name=$1
    shift
    if ! "$@" >"$deps/$name.log" 2>&1; then
        tail -40 "$deps/$name.log" >&2
        echo "editions/web/deps.sh: building $name failed (log: $deps/$name.log)" >&2
        return 1
    fi
}

build_sdl2() {
    done_already sdl2 && return 0
    local dir=$deps/work/sdl2
    rm -rf "$dir"
    # No threads: they would need cross-origin isolation headers a plain static host does not send.
    emcmake cmake -S "$sources/sdl2" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS="$cflags" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
    cmake --build "$dir" -j "$jobs"
    cmake --install "$dir"
    mark_done sdl2
}

build_libxmp() {
    done_already libxmp && return 0
    local dir=$deps/work/libxmp
    rm -rf "$dir"
    # Builds only in its own folder.
    cp -a "$sources/libxmp" "$dir"
    cd "$dir"
    CFLAGS="$cflags" emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
        --enable-static --disable-shared
    # The dependency pass is only for editing the library.
    touch depend
    emmake make -j "$jobs" static
    mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
    cp lib/libxmp.a "$prefix/lib/"
    cp include/xmp.h "$prefix/include/"
    cp libxmp.pc "$prefix/lib/pkgconfig/"
    mark_done libxmp
}

build_libsidplayfp() {
    done_already libsidplayfp && return 0
    local dir=$deps/work/libsidplayfp
    rm -rf "$dir"
    cp -a "$sources/libsidplayfp" "$dir"
    cd "$dir"
    [ -x configure ] || autoreconf -fi
    CFLAGS="$cflags" CXXFLAGS="$cflags" emconfigure ./configure --host=wasm32-unknown-emscripten \
        --prefix="$prefix" --enable-static --disable-shared \
        --without-gcrypt --without-exsid --disable-hardsid
    emmake make -j "$jobs"
    emmake make install
    mark_done libsidplayfp
}

# SDL2's configure is the long one (hundreds of checks, each a compiler run): the other two
# build beside it.
pids=()
(run_logged sdl2 build_sdl2) & pids+=($!)
(run_logged libxmp build_libxmp) & pids+=($!)
(run_logged libsidplayfp build_libsidplayfp) & pids+=($!)
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
[ "$failed" -eq 0 ] || exit 1
