#!/usr/bin/env bash
# Leaving the intro with a click over the close button must not quit; ESC then ends with 0.
# There is no working audio device here: the magazine runs silent and prints nothing.
. "$(dirname "$0")/lib.sh"
start_xvfb 800x600
AUDIO_DRIVER=no-such-driver start_app
xdotool mousemove 38 67
sleep 0.2
xdotool mousedown 1
sleep 0.4
xdotool mouseup 1
wait_for_reader reader
frames_go_on after_release $TICKER_BAND "a click that left the intro ended the program"
hold_key Escape
await_exit
status=$EXIT_STATUS
[ "$status" -eq 0 ] || fail "exit status $status after ESC"
[ ! -s "$WORK/stdout" ] && [ ! -s "$WORK/stderr" ] || fail "the program printed something"
echo "PASS: click through the intro, ESC ends"
