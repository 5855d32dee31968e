#!/usr/bin/env bash
# Installs what is missing, then builds the web edition: BUILD_DIR/veldrane.html, veldrane.js
# and veldrane.wasm (the content inside the .wasm), the libraries built once into the cache
# outside the clone (editions/cache.sh) and named by BUILD_DIR/deps/prefix.
# usage: editions/web/build.sh [BUILD_DIR] [EXTRA_TARGET...]   (BUILD_DIR defaults to build-web)
# Exits 3 when a library's source cannot be had (see editions/sources.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-web}
shift || true
mkdir -p "$build"
build=$(cd "$build" && pwd)
(cd "$root" && . tools/setup.sh web)
. "$here/env.sh"

"$here/deps.sh" "$build"
prefix=$build/deps/prefix
# Only the wasm libraries: the machine's own .pc files name host headers.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
if [ ! -f "$build/app/build.ninja" ]; then
    emcmake cmake -S "$root" -B "$build/app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DVELDRANE_WEB_OUT="$build" \
        -DVELDRANE_TESTS=OFF -DVELDRANE_BENCH=OFF -DVELDRANE_TOOLS=OFF >"$build/configure.log" 2>&1 \
        || { cat "$build/configure.log" >&2; exit 1; }
fi
cmake --build "$build/app" -j "${VELDRANE_JOBS:-8}" --target veldrane "$@"
