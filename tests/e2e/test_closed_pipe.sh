#!/usr/bin/env bash
# stderr is a pipe whose reader has gone (`veldrane 2>&1 | true`) and the audio device hangs
# in its open, so the one line the program says, that it plays without sound, meets a closed
# pipe: the program plays on, silent, and ends with ESC, status 0.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/audio_open_lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
start_xvfb 800x600
mkfifo "$WORK/audio.raw" "$WORK/stderr.pipe"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
    "$VELDRANE_BIN" >"$WORK/stdout" 2>"$WORK/stderr.pipe" &
APP_PID=$!
# The reader opens its end, and the program's open with it, and is gone at once.
true <"$WORK/stderr.pipe"
wait_for_window
intro_runs
# The open is given up 2 s after it began, which was as the intro started; the frames drawn
# after 4 s of the run came after the line.
wait_for_run_time 4 || true
alive || { await_exit; fail "the program ended with status $EXIT_STATUS at its line on a closed pipe"; }
intro_runs
reader_runs
hold_key Escape
await_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after ESC"
echo "PASS: a closed stderr pipe: the program plays on without a word and ends with ESC"
