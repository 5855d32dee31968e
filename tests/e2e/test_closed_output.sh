#!/usr/bin/env bash
# Started with stdout and stderr closed (as some launchers do), the program still runs and ends
# with ESC, status 0.
. "$(dirname "$0")/lib.sh"
start_xvfb 800x600
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" "$VELDRANE_BIN" >&- 2>&- &
APP_PID=$!
wait_for_window
hold_key Escape
wait_for_reader reader
frames_go_on reader_on $TICKER_BAND "the program ended after leaving the intro"
hold_key Escape
await_exit
status=$EXIT_STATUS
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS: runs with stdout and stderr closed"
