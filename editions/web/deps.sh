#!/usr/bin/env bash
# Builds SDL2, libxmp and libsidplayfp for wasm from their Debian sources (static libraries,
# headers, pkg-config files) into the cache (editions/cache.sh), once per set of stamps, and
# points BUILD_DIR/deps/prefix at them: a second run, or a second clone, builds nothing.
# usage: editions/web/deps.sh BUILD_DIR
# Exits 3 (having said why) when a library's source cannot be had; callers then skip the web edition.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: editions/web/deps.sh BUILD_DIR}
mkdir -p "$build"
build=$(cd "$build" && pwd)
. "$here/env.sh"
. "$here/../cache.sh"

who=editions/web/deps.sh
# Kept in the stamps: a change here rebuilds the libraries.
cflags="-O3 -msimd128"
stamp_of() { echo "$1: $cflags; emcc $(emcc -dumpversion); $(version_of "$1")"; }
find_set web

# The set is made in STAGE: each library installs into STAGE/root$prefix (its files name $prefix,
# where they end up) and builds in STAGE/work.
build_sdl2() {
    local dir=$stage/work/sdl2 log=$stage/sdl2.log
    # No threads: they would need cross-origin isolation headers a plain static host does not send.
    timed "$log" $who sdl2 configure emcmake cmake -S "$sources/sdl2" -B "$dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$cflags" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
    timed "$log" $who sdl2 compile cmake --build "$dir" -j "$jobs"
    DESTDIR=$stage/root timed "$log" $who sdl2 install cmake --install "$dir"
}

build_libxmp() {
    local dir=$stage/work/libxmp log=$stage/libxmp.log dest=$stage/root$prefix
    # Builds only in its own folder.
    cp -a "$sources/libxmp" "$dir"
    cd "$dir"
    CFLAGS="$cflags" timed "$log" $who libxmp configure emconfigure ./configure \
        --host=wasm32-unknown-emscripten --prefix="$prefix" --enable-static --disable-shared
    # The dependency pass is only for editing the library.
    touch depend
    timed "$log" $who libxmp compile emmake make -j "$jobs" static
    mkdir -p "$dest/lib/pkgconfig" "$dest/include"
    cp lib/libxmp.a "$dest/lib/"
    cp include/xmp.h "$dest/include/"
    cp libxmp.pc "$dest/lib/pkgconfig/"
}

build_libsidplayfp() {
    local dir=$stage/work/libsidplayfp log=$stage/libsidplayfp.log
    cp -a "$sources/libsidplayfp" "$dir"
    cd "$dir"
    [ -x configure ] || timed "$log" $who libsidplayfp autoreconf autoreconf -fi
    CFLAGS="$cflags" CXXFLAGS="$cflags" timed "$log" $who libsidplayfp configure \
        emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
        --enable-static --disable-shared --without-gcrypt --without-exsid --disable-hardsid
    timed "$log" $who libsidplayfp compile emmake make -j "$jobs"
    timed "$log" $who libsidplayfp install emmake make install DESTDIR="$stage/root"
}

build_set() {
    stage=$(mktemp -d "$VELDRANE_CACHE/.web-build.XXXXXX")
    mkdir -p "$stage/work" "$stage/root$prefix"
    echo "$who: building SDL2, libxmp and libsidplayfp for wasm into $prefix"
    # SDL2's configure is the long one (hundreds of checks, each a compiler run): the other two
    # build beside it.
    install_set
}

use_set build_set
