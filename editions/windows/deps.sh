#!/usr/bin/env bash
# Cross-builds SDL2, libxmp and libsidplayfp for 64-bit Windows as static libraries from their
# Debian sources into BUILD_DIR/deps/prefix (libraries, headers, pkg-config files), once: a
# second run rebuilds nothing.
# usage: editions/windows/deps.sh BUILD_DIR
# Exits 3 (having said why) when a library's source cannot be had; callers then skip the edition.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: editions/windows/deps.sh BUILD_DIR}
mkdir -p "$build"
build=$(cd "$build" && pwd)

host=x86_64-w64-mingw32
deps=$build/deps
prefix=$deps/prefix
sources=${VELDRANE_SOURCES:-$build/sources}
jobs=${VELDRANE_JOBS:-8}
cflags="-O2"

status=0
"$here/../sources.sh" "$sources" || status=$?
[ "$status" -eq 0 ] || exit "$status"
mkdir -p "$deps/work" "$prefix/bin"

# pkg-config that sees the cross prefix only: the host's .pc files (libgcrypt, the host's
# SDL2) must not leak into a Windows build.
cat >"$prefix/bin/pkg-config" <<EOF
#!/bin/sh
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH= exec pkg-config --static "\$@"
EOF
chmod +x "$prefix/bin/pkg-config"

# A library counts as built when its stamp names the same compiler, flags and source.
stamp_of() { echo "$cflags $($host-gcc-posix -dumpversion) $(du -s --apparent-size "$sources/$1" | cut -f1)"; }
done_already() { [ -f "$deps/$1.stamp" ] && [ "$(cat "$deps/$1.stamp")" = "$(stamp_of "$1")" ]; }
mark_done() { stamp_of "$1" >"$deps/$1.stamp"; }

# Quiet unless it fails: the log then goes to stderr.
run_logged() {
    local name=$1
    shift
    if ! "$@" >>"$deps/$name.log" 2>&1; then
        tail -40 "$deps/$name.log" >&2
        echo "editions/windows/deps.sh: building $name failed (log: $deps/$name.log)" >&2
        return 1
    fi
}

# fresh_copy NAME: a clean copy of the source to build in (autotools build in place).
fresh_copy() {
    rm -rf "$deps/work/$1"
    cp -a "$sources/$1" "$deps/work/$1"
    : >"$deps/$1.log"
}

build_sdl2() {
    done_already sdl2 && return 0
    rm -rf "$deps/work/sdl2-build"
    : >"$deps/sdl2.log"
    run_logged sdl2 cmake -S "$sources/sdl2" -B "$deps/work/sdl2-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="$cflags -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    run_logged sdl2 cmake --build "$deps/work/sdl2-build" -j "$jobs"
    run_logged sdl2 cmake --install "$deps/work/sdl2-build"
    mark_done sdl2
}

build_libxmp() {
    done_already libxmp && return 0
    fresh_copy libxmp
    local dir=$deps/work/libxmp
    run_logged libxmp sh -c "cd '$dir' && ./configure --host=$host --prefix='$prefix' \
        --enable-static --disable-shared CC=$host-gcc-posix CFLAGS='$cflags'"
    # The dependency file is made for every source first; an empty one does as well here.
    touch "$dir/depend"
    run_logged libxmp make -C "$dir" -j "$jobs" static
    run_logged libxmp make -C "$dir" install
    mark_done libxmp
}

build_libsidplayfp() {
    done_already libsidplayfp && return 0
    fresh_copy libsidplayfp
    local dir=$deps/work/libsidplayfp
    [ -f "$dir/configure" ] || run_logged libsidplayfp sh -c "cd '$dir' && autoreconf -fi"
    run_logged libsidplayfp sh -c "cd '$dir' && PKG_CONFIG='$prefix/bin/pkg-config' ./configure \
        --host=$host --prefix='$prefix' --enable-static --disable-shared --without-gcrypt \
        --with-exsid=no --disable-hardsid CC=$host-gcc-posix CXX=$host-g++-posix \
        CFLAGS='$cflags' CXXFLAGS='$cflags'"
    run_logged libsidplayfp make -C "$dir" -j "$jobs"
    run_logged libsidplayfp make -C "$dir" install
    mark_done libsidplayfp
}

build_sdl2
build_libxmp
build_libsidplayfp
