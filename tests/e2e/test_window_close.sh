#!/usr/bin/env bash
# The window manager's close command (WM_DELETE_WINDOW) is ignored, in the intro and in the
# reader: only ESC or the close button end the run.
. "$(dirname "$0")/lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
start_xvfb 800x600
start_app
python3 "$HERE/x_client.py" close "$WINDOW"
frames_go_on intro 0 599 0 799 "the close command ended the intro"

hold_key Escape
wait_for_reader reader
python3 "$HERE/x_client.py" close "$WINDOW"
python3 "$HERE/x_client.py" close "$WINDOW"
frames_go_on ticker $TICKER_BAND "the close command ended the reader"
hold_key Escape
await_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after ESC"
echo "PASS: the window manager's close command is ignored"
