#!/usr/bin/env bash
# Sets up a Debian 12 machine (packages via apt-get), builds everything and runs every test:
# unit, tools (content reproduces byte for byte, modules and SID tune valid), platform,
# end-to-end under Xvfb, the web edition in headless Chromium, the audio kits under
# ThreadSanitizer, a soak under ASan/UBSan, and the Windows edition under Wine.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh test
jobs=$(nproc)

# The web edition's libraries take minutes to configure, one compiler run at a time: they are
# made meanwhile, at low priority (tests/web/run.sh finishes them and says why if it cannot).
mkdir -p build-web
nice -n 10 editions/web/deps.sh build-web >build-web/deps-during-tests.log 2>&1 &
web_deps=$!

cmake -S . -B build -G Ninja >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs" -LE e2e
# The end-to-end runs drive real windows in real time: one at a time, on a quiet machine, so
# the web libraries are finished first.
wait "$web_deps" || true
ctest --test-dir build --output-on-failure -L e2e

# The web edition, built from Debian's library sources (made once into build-web/deps), in
# headless Chromium against the same reference frames.
tests/web/run.sh build-web build/e2e_reference

# Audio start, stop and switch paths under ThreadSanitizer.
cmake -S . -B build-tsan -G Ninja -DVELDRANE_SANITIZE=thread -DVELDRANE_TOOLS=OFF \
      -DVELDRANE_BENCH=OFF >/dev/null
cmake --build build-tsan --target platform_tests
ctest --test-dir build-tsan --output-on-failure -L platform

# Random input for many frames through the fake platform under ASan and UBSan.
cmake -S . -B build-asan -G Ninja -DVELDRANE_SANITIZE=address,undefined -DVELDRANE_TOOLS=OFF \
      -DVELDRANE_BENCH=OFF >/dev/null
cmake --build build-asan --target unit_tests
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -L unit -j "$jobs"

# The Windows edition: cross-built with MinGW-w64; its unit tests and the .exe under Wine.
editions/windows/test.sh build
