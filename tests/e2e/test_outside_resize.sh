#!/usr/bin/env bash
# Another client resizes the window again and again, as a tiling desktop or a dragged corner
# does, in the intro and in the reader: the program lives through it, and after each resize the
# picture sits in the new window's fit (the largest 4:3 rectangle, centred), its bars black.
. "$(dirname "$0")/lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/window_fit_lib.sh"

SCREEN_W=1024
# Shrinks, grows, odd sizes and portrait; runs of shrinks are where a new surface most often
# lands at the old one's address.
sizes="1000x700 900x650 800x600 640x480 633x475 500x500 320x240 300x600 1024x768 1024x200
       801x601 799x599 700x300 1023x767 512x384 640x640"

for phase in intro reader; do
    start_xvfb 1024x768
    start_app
    xdotool mousemove 1 1
    # The reader's frame is nowhere black, so there the picture must reach the fit's edges too.
    edges=0
    if [ $phase = reader ]; then
        hold_key Escape
        edges=1
        wait_for_fit reader 1024 768 "the reader did not come up" $edges
    fi
    for size in $sizes; do
        xdotool windowsize "$WINDOW" "${size%x*}" "${size#*x}"
        wait_for_fit "$phase-$size" "${size%x*}" "${size#*x}" "$phase, resized to $size" $edges
    done
    echo "ok: $phase: $(echo $sizes | wc -w) resizes, each fitted"
    kill "$APP_PID"
    await_exit
    stop_xvfb
done
echo "PASS: an outside resize is fitted every time"
