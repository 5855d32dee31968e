#!/usr/bin/env bash
# Sets up a Debian 12 machine (packages via apt-get), builds VELDRANE and starts it.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVELDRANE_TESTS=OFF -DVELDRANE_BENCH=OFF -DVELDRANE_TOOLS=OFF >/dev/null
cmake --build build-run --target veldrane
exec ./build-run/veldrane
