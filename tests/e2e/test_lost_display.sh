#!/usr/bin/env bash
# The display goes away under the program, in the intro and in the reader: the X server ends,
# xkill cuts the client off, another client destroys the window. Each time the program ends
# (rather than hanging) with status 1 and one line of its own on stderr, and its music stops with
# the loss: what it writes after the loss is less than a frame's lateness and a mix buffer.
. "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)

lose_display() {
    case $1 in
        server) stop_xvfb ;;
        xkill) xkill -id "$WINDOW" >/dev/null ;;
        destroy) python3 "$HERE/x_client.py" destroy "$WINDOW" ;;
    esac
}

# A second and a half of audio at most after the loss, for a loaded machine's lateness (the
# intro's SID tune is mono, the reader's music stereo).
after_loss_limit() { [ "$1" = intro ] && echo $((SECOND_BYTES * 3 / 2)) || echo $((SECOND_BYTES * 3)); }

for phase in intro reader; do
    channels=1
    [ $phase = reader ] && channels=2
    for how in server xkill destroy; do
        start_xvfb 800x600
        start_app
        if [ $phase = reader ]; then
            hold_key Escape
            convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
            wait_for_pixel reader 2 2 "$(pixel background 2 2)"
        fi
        wait_for_sound $channels "$phase, $how: no music before the loss"
        lose_display $how
        at_loss=$(audio_bytes)
        await_exit 10
        [ "$EXIT_STATUS" -eq 1 ] || fail "$phase, $how: exit status $EXIT_STATUS, expected 1"
        lines=$(wc -l <"$WORK/stderr")
        [ "$lines" -eq 1 ] && grep -q '^veldrane: lost the display' "$WORK/stderr" ||
            fail "$phase, $how: stderr was: $(head -c 300 "$WORK/stderr")"
        [ ! -s "$WORK/stdout" ] || fail "$phase, $how: printed on stdout"
        went_on=$(($(audio_bytes) - at_loss))
        [ "$went_on" -le "$(after_loss_limit $phase)" ] ||
            fail "$phase, $how: the music went on for $went_on bytes after the loss"
        stop_xvfb
        echo "ok: $phase, $how: $went_on bytes of audio after the loss: $(cat "$WORK/stderr")"
    done
done
echo "PASS: a lost display ends the program with status 1 and one line"
