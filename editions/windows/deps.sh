#!/usr/bin/env bash
# Cross-builds SDL2, libxmp and libsidplayfp for 64-bit Windows as static libraries from their
# Debian sources (libraries, headers, pkg-config files) into the cache (editions/cache.sh), once
# per set of stamps, and points BUILD_DIR/deps/prefix at them: a second run, or a second clone,
# builds nothing.
# usage: editions/windows/deps.sh BUILD_DIR
# Exits 3 (having said why) when a library's source cannot be had; callers then skip the edition.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: editions/windows/deps.sh BUILD_DIR}
mkdir -p "$build"
build=$(cd "$build" && pwd)
. "$here/../cache.sh"

who=editions/windows/deps.sh
host=x86_64-w64-mingw32
cflags="-O2"
# A library counts as built when its stamp names the same compiler, flags and source.
stamp_of() { echo "$1: $cflags $($host-gcc-posix -dumpversion) $(version_of "$1")"; }
find_set windows

# The set is made in STAGE: each library installs into STAGE/root$prefix (its files name
# $prefix, where they end up) and builds in STAGE/work; autotools build in a copy of the source.
fresh_copy() {
    cp -a "$sources/$1" "$stage/work/$1"
}

build_sdl2() {
    local log=$stage/sdl2.log dir=$stage/work/sdl2-build
    timed "$log" $who sdl2 configure cmake -S "$sources/sdl2" -B "$dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="$cflags -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    timed "$log" $who sdl2 compile cmake --build "$dir" -j "$jobs"
    DESTDIR=$stage/root timed "$log" $who sdl2 install cmake --install "$dir"
}

build_libxmp() {
    local log=$stage/libxmp.log dir=$stage/work/libxmp
    fresh_copy libxmp
    timed "$log" $who libxmp configure sh -c "cd '$dir' && ./configure --host=$host \
        --prefix='$prefix' --enable-static --disable-shared CC=$host-gcc-posix CFLAGS='$cflags'"
    # The dependency file is made for every source first; an empty one does as well here.
    touch "$dir/depend"
    timed "$log" $who libxmp compile make -C "$dir" -j "$jobs" static
    timed "$log" $who libxmp install make -C "$dir" install DESTDIR="$stage/root"
}

build_libsidplayfp() {
    local log=$stage/libsidplayfp.log dir=$stage/work/libsidplayfp
    fresh_copy libsidplayfp
    [ -f "$dir/configure" ] || timed "$log" $who libsidplayfp autoreconf sh -c "cd '$dir' && autoreconf -fi"
    timed "$log" $who libsidplayfp configure sh -c "cd '$dir' && \
        PKG_CONFIG='$stage/root$prefix/bin/pkg-config' ./configure \
        --host=$host --prefix='$prefix' --enable-static --disable-shared --without-gcrypt \
        --with-exsid=no --disable-hardsid CC=$host-gcc-posix CXX=$host-g++-posix \
        CFLAGS='$cflags' CXXFLAGS='$cflags'"
    timed "$log" $who libsidplayfp compile make -C "$dir" -j "$jobs"
    timed "$log" $who libsidplayfp install make -C "$dir" install DESTDIR="$stage/root"
}

# pkg-config that sees the cross prefix only: the host's .pc files (libgcrypt, the host's SDL2)
# must not leak into a Windows build.
write_pkg_config() {
    mkdir -p "$stage/root$prefix/bin"
    cat >"$stage/root$prefix/bin/pkg-config" <<EOS
#!/bin/sh
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH= exec pkg-config --static "\$@"
EOS
    chmod +x "$stage/root$prefix/bin/pkg-config"
}

build_set() {
    stage=$(mktemp -d "$VELDRANE_CACHE/.windows-build.XXXXXX")
    mkdir -p "$stage/work"
    write_pkg_config
    echo "$who: building SDL2, libxmp and libsidplayfp for Windows into $prefix"
    install_set
}

use_set build_set
