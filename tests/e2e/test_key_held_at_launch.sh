#!/usr/bin/env bash
# ESC pressed as the program starts and held while its window appears, released soon after:
# the press counts, and the intro gives way to the reader.
. "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
start_xvfb 800x600
xdotool mousemove 799 599
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" "$VELDRANE_BIN" >"$WORK/stdout" 2>"$WORK/stderr" &
APP_PID=$!
xdotool keydown Escape
deadline=$((SECONDS + 30))
until xdotool search --name '^VELDRANE$' >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && fail "no window appeared"
    alive || fail "the program ended before showing a window"
    sleep 0.02
done
# Held a moment longer, as a hand would, then let go.
sleep 0.1
xdotool keyup Escape
convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
wait_for_pixel reader 2 2 "$(pixel background 2 2)"
echo "PASS: ESC held as the window appears leaves the intro"
