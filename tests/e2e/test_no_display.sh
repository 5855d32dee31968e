#!/usr/bin/env bash
# With no display the program ends with status 255 and prints nothing.
. "$(dirname "$0")/lib.sh"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$VELDRANE_BIN" >"$WORK/out" 2>&1
status=$?
set -e
[ "$status" -eq 255 ] || fail "exit status $status, expected 255"
[ ! -s "$WORK/out" ] || fail "printed: $(head -c 200 "$WORK/out")"
echo "PASS: no display, status 255, silent"
