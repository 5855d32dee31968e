#!/usr/bin/env bash
# Another X client destroys the .exe's window under Wine, in the intro and in the reader: the
# program ends as the Linux one does, with status 1 and its one line, rather than playing on
# with no window; its music stops with the loss.
# usage: test_destroyed_window.sh veldrane.exe e2e_reference
. "$(dirname "$0")/lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
set_screen 800x600

for phase in intro reader; do
    channels=1
    [ $phase = reader ] && channels=2
    start_xvfb 800x600
    start_app
    if [ $phase = reader ]; then
        hold_key Escape
        convert "$HERE/../../content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
        wait_for_pixel reader 2 2 "$(pixel background 2 2)"
    fi
    wait_for_sound $channels "$phase: no music before the loss"
    # Wine may have made the X window anew (a new visual) since it first showed.
    WINDOW=$(xdotool search --name '^VELDRANE$' | tail -1)
    python3 "$HERE/../e2e/x_client.py" destroy "$WINDOW"
    at_loss=$(audio_bytes)
    await_exit 10
    [ "$EXIT_STATUS" -eq 1 ] || fail "$phase: exit status $EXIT_STATUS, expected 1"
    # Windows' text mode ends the line with CR LF.
    tr -d '\r' <"$WORK/stderr" | grep -qx 'veldrane: lost the display: the window was destroyed' ||
        fail "$phase: stderr was: $(head -c 300 "$WORK/stderr")"
    went_on=$(($(audio_bytes) - at_loss))
    # Two seconds of stereo at most: Wine's loaded machine is slow to show the loss.
    [ "$went_on" -le 352800 ] || fail "$phase: the music went on for $went_on bytes after the loss"
    stop_xvfb
    echo "ok: $phase: ended with status 1, $went_on bytes of audio after the loss"
done
echo "PASS: a destroyed window ends the .exe with status 1 and its line"
