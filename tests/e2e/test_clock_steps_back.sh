#!/usr/bin/env bash
# The monotonic clock steps 30 s back while the reader runs (a faked or adjusted clock; the
# library beside e2e_reference makes it so): the picture keeps moving and ESC still ends the
# program, status 0.
. "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
CLOCK_BACK=$(dirname "$REFERENCE_BIN")/e2e_clock_back.so
[ -f "$CLOCK_BACK" ] || fail "no $CLOCK_BACK: build the e2e_clock_back target"
start_xvfb 800x600
xdotool mousemove 799 599
LD_PRELOAD=$CLOCK_BACK SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
    "$VELDRANE_BIN" >"$WORK/stdout" 2>"$WORK/stderr" &
APP_PID=$!
wait_for_window
hold_key Escape
convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
wait_for_pixel reader 2 2 "$(pixel background 2 2)"
# The step comes 3 s into the run; the ticker moving twice after 4 s is the program past it.
wait_for_run_time 4 || fail "the program ended"
shot ticker_a
wait_for_change ticker_a ticker_b $TICKER_BAND "the reader stopped moving after the clock stepped back" 10
wait_for_change ticker_b ticker_c $TICKER_BAND "the reader stopped moving after the clock stepped back" 10
hold_key Escape
await_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after ESC"
echo "PASS: a clock that steps back: the reader moves on and ESC ends it"
