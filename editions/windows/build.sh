#!/usr/bin/env bash
# Builds the Windows release from this tree with Debian's MinGW-w64: the libraries from their
# Debian sources (once, in the cache outside the clone: editions/cache.sh), then veldrane.exe,
# its unit tests and BUILD_DIR/veldrane23-win64.zip with BUILD_DIR/veldrane23-src.zip beside it.
# usage: editions/windows/build.sh [BUILD_DIR]   (default build-win)
# Exits 3 when a library's source cannot be had.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup.sh windows
build=${1:-build-win}
mkdir -p "$build"
build=$(cd "$build" && pwd)

. editions/cache.sh
editions/windows/deps.sh "$build"
prefix=$build/deps/prefix
# -O2 as the Linux build has it (GCC 12 also warns falsely on std::string copies at -O3).
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=editions/windows/toolchain.cmake \
      -DVELDRANE_WIN_PREFIX="$prefix" -DPKG_CONFIG_EXECUTABLE="$prefix/bin/pkg-config" \
      -DVELDRANE_DEPS_SOURCES="$sources" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DVELDRANE_BENCH=OFF -DVELDRANE_TOOLS=OFF >/dev/null
cmake --build "$build" -j "${VELDRANE_JOBS:-8}"
echo "$build/$(sed -n 's/^RELEASE_NAME:INTERNAL=//p' "$build/CMakeCache.txt").zip"
