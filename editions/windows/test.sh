#!/usr/bin/env bash
# The Windows edition's tests, run by ./test.sh after the Linux build: builds the release, then
# runs the unit tests and the .exe under Wine (on Xvfb) and checks the .exe and the zip.
# usage: editions/windows/test.sh [NATIVE_BUILD_DIR]   (default build; its e2e_reference is used)
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${1:-build}
status=0
# The libraries first, where their lines show (once built, they are found in the cache).
editions/windows/deps.sh build-win || status=$?
[ "$status" -ne 0 ] || editions/windows/build.sh build-win >/dev/null || status=$?
if [ "$status" -eq 3 ]; then
    echo "################################################################################"
    echo "## SKIPPED: the Windows edition: a library's source is not to be had (see above)."
    echo "################################################################################"
    exit 0
fi
[ "$status" -eq 0 ] || exit "$status"
cmake --build "$native" --target e2e_reference
cmake -S . -B build-win -DVELDRANE_REFERENCE="$(cd "$native" && pwd)/e2e_reference" >/dev/null
ctest --test-dir build-win --output-on-failure -L win
