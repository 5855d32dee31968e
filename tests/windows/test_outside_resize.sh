#!/usr/bin/env bash
# Another X client resizes the .exe's window under Wine, again and again: after each resize the
# picture sits in the new window's fit, its bars black. Wine passes an outside resize on only
# for a window it lets a window manager manage (its default), which the test prefix turns off:
# a copy of the .exe under a name of its own is managed, by Wine's settings for that name.
# usage: test_outside_resize.sh veldrane.exe e2e_reference
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/../e2e/window_fit_lib.sh"
cp "$VELDRANE_BIN" "$WORK/veldrane-managed.exe"
VELDRANE_BIN=$WORK/veldrane-managed.exe
wine reg add 'HKCU\Software\Wine\AppDefaults\veldrane-managed.exe\X11 Driver' /v Managed /d Y /f >/dev/null
set_screen 1024x768
start_xvfb 1024x768
start_app
xdotool mousemove 1 1
hold_key Escape
# The reader's frame is nowhere black: the picture must reach the fit's edges.
wait_for_fit reader 1024 768 "the reader did not come up" 1
# Wine may have made the X window anew (a new visual) since it first showed.
WINDOW=$(xdotool search --name '^VELDRANE$' | tail -1)
for size in 800x600 640x480 633x475 1000x500 320x240 300x600 1024x768 700x300; do
    xdotool windowsize "$WINDOW" "${size%x*}" "${size#*x}"
    wait_for_fit "resized-$size" "${size%x*}" "${size#*x}" "resized to $size" 1
done
hold_key Escape
await_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after ESC"
echo "PASS: under Wine an outside resize is fitted every time"
