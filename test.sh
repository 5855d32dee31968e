#!/usr/bin/env bash
# Sets up a Debian 12 machine (packages via apt-get), builds everything and runs every test:
# unit, tools (content reproduces byte for byte, modules and SID tune valid), platform,
# end-to-end under Xvfb, the web edition in headless Chromium, the audio kits under
# ThreadSanitizer, a soak under ASan/UBSan, and the Windows edition under Wine.
# The steps run side by side once the program is built; each says how long it took, and its
# output follows in the order below. Every test waits for the state it checks, each on an X
# server of its own, so none needs a quiet machine but the few that time the program (run last);
# the builds run at low priority beside them.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh test
jobs=$(nproc)
logs=build/steps
rm -rf "$logs"
mkdir -p "$logs"

# step NAME COMMAND...: runs COMMAND in the background, its output in $logs/NAME.log.
step() {
    local name=$1
    shift
    (
        start=$SECONDS
        status=0
        "$@" >"$logs/$name.log" 2>&1 || status=$?
        echo "$status $((SECONDS - start))" >"$logs/$name.status"
    ) &
    eval "pid_$name=$!"
}

# skips LOG: how many checks the log says were skipped: ctest's "(Skipped)" list, and the
# "SKIPPED:" lines of the browser tests and the editions' steps.
skips() {
    grep -cE '^(## )?SKIPPED:|[0-9]+ - .* \(Skipped\)$' "$1" || true
}

# checks N: "N check was" or "N checks were".
checks() {
    if [ "$1" -eq 1 ]; then echo "1 check was"; else echo "$1 checks were"; fi
}

# finish NAME: waits for the step, shows its output and how it went (with its skips); a failure
# is remembered.
failed=""
skipped=0
finish() {
    local pid_var=pid_$1 status seconds n summary
    wait "${!pid_var}" || true
    read -r status seconds <"$logs/$1.status"
    n=$(skips "$logs/$1.log")
    summary="$seconds s"
    [ "$n" -eq 0 ] || summary="$summary, $n skipped"
    skipped=$((skipped + n))
    echo "=== $1 ($summary)"
    cat "$logs/$1.log"
    if [ "$status" -ne 0 ]; then
        echo "=== $1 FAILED with status $status"
        failed="$failed $1"
    elif [ "$n" -ne 0 ]; then
        echo "=== $1 passed, but $(checks "$n") SKIPPED (see above)"
    fi
}

# The editions' libraries: found in the cache outside the clone (editions/cache.sh), or made
# there now, beside the native build. Status 3 (a source not to be had) is the editions' own
# steps' to report: they skip, loudly.
libraries() {
    local status=0
    nice -n 10 "editions/$1/deps.sh" "$2" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 3 ]
}
step web_libraries libraries web build-web
step windows_libraries libraries windows build-win

start=$SECONDS
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
echo "=== the native build ($((SECONDS - start)) s)"

# Unit, tools, platform and end-to-end tests together (each end-to-end test has its own Xvfb);
# the few that time the program against a bound wait for a quiet machine, at the end.
step tests ctest --test-dir build --output-on-failure -j "$jobs" -LE timed

# Audio start, stop and switch paths under ThreadSanitizer.
tsan() {
    cmake -S . -B build-tsan -G Ninja -DVELDRANE_SANITIZE=thread -DVELDRANE_TOOLS=OFF \
          -DVELDRANE_BENCH=OFF >/dev/null
    nice -n 10 cmake --build build-tsan --target platform_tests
    ctest --test-dir build-tsan --output-on-failure -L platform
}
step tsan tsan

# Random input for many frames through the fake platform under ASan and UBSan.
asan() {
    cmake -S . -B build-asan -G Ninja -DVELDRANE_SANITIZE=address,undefined -DVELDRANE_TOOLS=OFF \
          -DVELDRANE_BENCH=OFF >/dev/null
    nice -n 10 cmake --build build-asan --target unit_tests
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure -L unit -j "$jobs"
}
step asan asan

# The web edition, built from Debian's library sources, in headless Chromium against the same
# reference frames (its libraries' step above holds the cache's lock until they are made).
step web tests/web/run.sh build-web build/e2e_reference

# The Windows edition: cross-built with MinGW-w64; its unit tests and the .exe under Wine.
step windows editions/windows/test.sh build

for name in web_libraries windows_libraries tests tsan asan web windows; do
    finish "$name"
done
# Everything else has ended: the timed tests have the machine to themselves.
step timed ctest --test-dir build --output-on-failure -L timed
finish timed
if [ -n "$failed" ]; then
    echo "FAILED:$failed"
    exit 1
fi
if [ "$skipped" -ne 0 ]; then
    echo "all steps passed in $SECONDS s, but $(checks "$skipped") SKIPPED (see the steps above)"
else
    echo "all steps passed in $SECONDS s"
fi
