#!/usr/bin/env bash
# The window manager's close command (WM_DELETE_WINDOW) is ignored, in the intro and in the
# reader: only ESC or the close button end the run.
. "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
start_xvfb 800x600
start_app
python3 "$HERE/x_client.py" close "$WINDOW"
shot intro_a
wait_for_change intro_a intro_b 0 599 0 799 "the intro stopped after the close command"
alive || fail "the close command ended the intro"

hold_key Escape
convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
wait_for_pixel reader 2 2 "$(pixel background 2 2)"
python3 "$HERE/x_client.py" close "$WINDOW"
python3 "$HERE/x_client.py" close "$WINDOW"
sleep 0.5
shot ticker_a
wait_for_change ticker_a ticker_b 563 588 23 753 "the reader stopped after the close command"
alive || fail "the close command ended the reader"
hold_key Escape
await_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after ESC"
echo "PASS: the window manager's close command is ignored"
