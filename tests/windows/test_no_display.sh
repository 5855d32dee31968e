#!/usr/bin/env bash
# With no display the .exe ends with status -1 (255 as Wine hands it on) and prints nothing.
. "$(dirname "$0")/lib.sh"
wineserver -w
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 60 wine "$VELDRANE_BIN" >"$WORK/out" 2>&1
status=$?
set -e
[ "$status" -eq 255 ] || fail "exit status $status, expected 255"
[ ! -s "$WORK/out" ] || fail "printed: $(head -c 200 "$WORK/out")"
echo "PASS: no display, status -1, silent"
