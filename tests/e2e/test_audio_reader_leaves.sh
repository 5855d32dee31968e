#!/usr/bin/env bash
# An audio sink whose reader leaves after 2 s (a FIFO read during the intro, then closed): the
# intro's device goes on into nothing, the reader's device blocks in its open at the change-over,
# and the reader still runs, says once that the device did not open, and ESC ends it within 0.3 s.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/audio_open_lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
start_xvfb 800x600
measure_healthy_esc
# A fresh FIFO whose reader takes two seconds of the intro's tune and leaves, the reader running
# silent after the device at the change-over was given up.
into_silent_reader() {
    rm -f "$WORK/audio.raw" "$WORK/heard"
    mkfifo "$WORK/audio.raw"
    python3 - "$WORK/audio.raw" "$WORK/heard" <<'PY' &
import os, sys, time
fd = os.open(sys.argv[1], os.O_RDONLY)
heard = 0
end = time.monotonic() + 2.0
while time.monotonic() < end:
    heard += len(os.read(fd, 4096))
os.close(fd)
open(sys.argv[2], "w").write(str(heard))
PY
    SINK_PID=$!
    start_app
    intro_runs
    # The reader has had its two seconds of the intro's tune, and left.
    wait "$SINK_PID"
    [ "$(cat "$WORK/heard")" -gt 0 ] || fail "the intro's tune never reached the sink"
    intro_runs
    reader_runs
    wait_for_give_up 5
    shot ticker_c
    wait_for_change ticker_c ticker_d $TICKER_BAND "the reader stopped drawing after the give-up" 3
}
trap 'status=$?; kill ${SINK_PID:-} 2>/dev/null || true; cleanup $status' EXIT
esc_ends_within 300 "in the silent reader" into_silent_reader
echo "PASS: a sink whose reader leaves: the reader runs silent and ESC ends it"
