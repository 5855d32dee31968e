#!/usr/bin/env bash
# An audio sink that stops taking samples during the intro (a FIFO read for a moment, then held
# open unread): the change-over still happens, the reader runs on, and ESC ends it (the stuck thread does not hold the end).
. "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
start_xvfb 800x600
mkfifo "$WORK/audio.raw"
# Reads for half a second, then keeps the FIFO open without reading, until killed; says so in
# a file once the pipe is full, which leaves the SID device's thread blocked in its write.
python3 - "$WORK/audio.raw" "$WORK/pipe_full" <<'PY' &
import array, fcntl, os, sys, termios, time
fd = os.open(sys.argv[1], os.O_RDONLY)
end = time.monotonic() + 0.5
while time.monotonic() < end:
    os.read(fd, 4096)
F_GETPIPE_SZ = 1032
capacity = fcntl.fcntl(fd, F_GETPIPE_SZ)
queued = array.array("i", [0])
while True:
    fcntl.ioctl(fd, termios.FIONREAD, queued)
    if queued[0] >= capacity:
        break
    time.sleep(0.01)
open(sys.argv[2], "w").close()
time.sleep(3600)
PY
SINK_PID=$!
trap 'status=$?; kill $SINK_PID 2>/dev/null || true; cleanup $status' EXIT
start_app
deadline=$((SECONDS + 30))
until [ -f "$WORK/pipe_full" ]; do
    [ $SECONDS -ge $deadline ] && fail "the intro's tune never filled the pipe"
    sleep 0.05
done
alive || fail "the program ended in the intro"

hold_key Escape
convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
wait_for_pixel reader 2 2 "$(pixel background 2 2)"
# Frames keep coming: the ticker moves.
shot ticker_a
wait_for_change ticker_a ticker_b $TICKER_BAND "the reader stopped drawing"

start=$(date +%s%N)
hold_key Escape
await_exit
status=$EXIT_STATUS
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$status" -eq 0 ] || fail "exit status $status after ESC"
[ ! -s "$WORK/stderr" ] || fail "printed: $(head -c 200 "$WORK/stderr")"
echo "PASS: stuck audio sink, the magazine runs on and ESC ends it in $elapsed_ms ms"
