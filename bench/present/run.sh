#!/usr/bin/env bash
# Presentation under Xvfb with Mesa's software GL: the magazine's display kit beside a bare SDL
# program that only presents, at three screen sizes; then the whole magazine in its intro.
# Prints frames per second and cores used by the program and by the X server.
# usage: bench/present/run.sh BUILD_DIR [seconds]
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR [seconds]}
seconds=${2:-5}
work=$(mktemp -d /tmp/veldrane-present.XXXXXX)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -1 "$work/display")"
}

stop_xvfb() {
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    rm -f "$work/display"
}

# Clock ticks used so far by a process and its threads.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

echo "| Screen | Program | Frames/s | Cores (program) | Cores (X server) |"
echo "|---|---|---|---|---|"
hz=$(getconf CLK_TCK)
for size in 800x600 1920x1080 3840x2160; do
    for mode in bare kit; do
        start_xvfb "$size"
        # The program settles for a second before it measures; the server is measured alike.
        SDL_AUDIODRIVER=dummy "$build/present_bench" "$mode" "$seconds" >"$work/result" &
        bench=$!
        sleep 1
        x0=$(ticks "$xvfb_pid")
        wait "$bench"
        x1=$(ticks "$xvfb_pid")
        read -r _ fps _ cores _ <"$work/result"
        server=$(echo "$x0 $x1 $seconds $hz" | awk '{printf "%.2f", ($2 - $1) / $4 / $3}')
        echo "| $size | $mode | $fps | $cores | $server |"
        stop_xvfb
    done
done

# The magazine itself in its intro (SID tune on SDL's disk driver into /dev/null), 800x600.
start_xvfb 800x600
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$build/veldrane" &
app=$!
sleep 2
a0=$(ticks "$app"); x0=$(ticks "$xvfb_pid")
sleep "$seconds"
a1=$(ticks "$app"); x1=$(ticks "$xvfb_pid")
kill "$app"; wait "$app" 2>/dev/null || true
echo "| 800x600 | veldrane intro | | $(echo "$a0 $a1 $seconds $hz" | awk '{printf "%.2f", ($2-$1)/$4/$3}') | $(echo "$x0 $x1 $seconds $hz" | awk '{printf "%.2f", ($2-$1)/$4/$3}') |"
stop_xvfb
