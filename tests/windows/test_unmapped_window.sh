#!/usr/bin/env bash
# Another X client unmaps the .exe's window and maps it again (no window manager), then gives
# it the X focus: the keys reach the program again, and ESC leaves the intro.
# usage: test_unmapped_window.sh veldrane.exe e2e_reference
. "$(dirname "$0")/lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
set_screen 800x600
start_xvfb 800x600
start_app
intro_shown() {
    shot intro_a
    wait_for_change intro_a intro_b 482 497 0 799 "the intro does not move"
}
intro_shown
# Wine may have made the X window anew (a new visual) since it first showed.
WINDOW=$(xdotool search --name '^VELDRANE$' | tail -1)
xdotool windowunmap --sync "$WINDOW"
xdotool windowmap --sync "$WINDOW"
deadline=$((SECONDS + 20))
until timeout 2 xdotool windowfocus --sync "$WINDOW" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "the window did not take the X focus again"
    sleep 0.05
done
convert "$HERE/../../content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
hold_key Escape
wait_for_pixel reader 2 2 "$(pixel background 2 2)"
hold_key Escape
await_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after ESC in the reader"
echo "PASS: the keys come back to a window unmapped and mapped again"
