#!/usr/bin/env bash
# An audio sink that blocks in its open for good (a FIFO nobody opens, as SDL's disk driver
# opens its file): the intro and the reader run silent, the program says once that the device
# did not open, and ESC ends it within 0.3 s, both before and after it gave the device up.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/audio_open_lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
start_xvfb 800x600
mkfifo "$WORK/audio.raw"
measure_healthy_esc

# ESC while the first open still waits: into the reader and out again at once.
into_reader_at_once() {
    start_app
    hold_key Escape
}
esc_ends_within 300 "while the device was opening" into_reader_at_once
# On a machine so slow that the bound passed first, this was the second case, not the first.
if grep -qF "$GIVE_UP_LINE" "$WORK/stderr"; then
    echo "NOTE: the device was given up before ESC came; the case before the bound was not tried"
else
    [ ! -s "$WORK/stderr" ] || fail "printed: $(head -c 200 "$WORK/stderr")"
fi

# ESC once it has given the device up.
into_reader_after_give_up() {
    start_app
    intro_runs
    wait_for_give_up 5
    reader_runs
}
esc_ends_within 300 "after the device was given up" into_reader_after_give_up
echo "PASS: a sink that blocks in its open: the magazine runs silent and ESC ends it"
