# Shared by the end-to-end tests: an Xvfb screen of its own, the binary started on it with its
# audio captured by SDL's disk driver, screenshots and pixel checks.
set -euo pipefail

VELDRANE_BIN=${1:?usage: test_x.sh path/to/veldrane path/to/e2e_reference}
REFERENCE_BIN=${2:-}
WORK=$(mktemp -d /tmp/veldrane-e2e.XXXXXX)
XVFB_PID=""
APP_PID=""

# A failed run keeps its work folder (screenshots, the program's stdout and stderr, its audio)
# and says where.
# cleanup [STATUS]: STATUS is the test's (by default the status the trap saw).
cleanup() {
    local status=${1:-$?}
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    stop_xvfb
    wait 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        shots_as_png
        echo "the work folder is kept: $WORK" >&2
    else
        rm -rf "$WORK"
    fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The issue's facts, as the build wrote them (gen/issue_facts.json in the build tree of the
# reference renderer, which is the native build's, or else of the program, which may stand a
# folder down in it; VELDRANE_FACTS names the file outright): the picture's size, the mixers'
# rate and what moves by itself.
find_facts() {
    local bin dir
    [ -n "${VELDRANE_FACTS:-}" ] && echo "$VELDRANE_FACTS" && return
    for bin in ${REFERENCE_BIN:+"$REFERENCE_BIN"} "$VELDRANE_BIN"; do
        for dir in "$(dirname "$bin")" "$(dirname "$bin")/.."; do
            [ -f "$dir/gen/issue_facts.json" ] && echo "$dir/gen/issue_facts.json" && return
        done
    done
    true
}
FACTS=$(find_facts)
[ -n "$FACTS" ] || fail "no gen/issue_facts.json beside ${REFERENCE_BIN:-the reference} or $VELDRANE_BIN"
read -r PICTURE_W PICTURE_H SAMPLE_RATE TICKER_TOP TICKER_BOTTOM TICKER_LEFT TICKER_RIGHT < <(python3 -c '
import json, sys
f = json.load(open(sys.argv[1]))
left, top, right, bottom = f["moving"]["ticker_band"]
print(f["picture"]["width"], f["picture"]["height"], f["sample_rate"], top, bottom, left, right)' "$FACTS")
# The ticker band as the region waits take it: TOP BOTTOM LEFT RIGHT, picture pixels inclusive.
TICKER_BAND="$TICKER_TOP $TICKER_BOTTOM $TICKER_LEFT $TICKER_RIGHT"
# A second of 16-bit audio, one channel's worth.
SECOND_BYTES=$((SAMPLE_RATE * 2))

# start_xvfb WIDTHxHEIGHT: a server of our own on a free display number. The numbers come from
# a range of our own (servers that pick their number themselves start from 0 and would remove
# the socket of one that has just taken it), one server starting or stopping at a time (a lock
# in /tmp). The server is ready once it answers. VELDRANE_DISPLAYS=FIRST-LAST moves the range
# (300-899 unless told), away from another suite or other X work on the machine.
XVFB_LOCK=/tmp/veldrane-xvfb.lock
start_xvfb() {
    local attempt n range=${VELDRANE_DISPLAYS:-300-899} first count
    [[ $range =~ ^([0-9]+)-([0-9]+)$ ]] && [ $((10#${BASH_REMATCH[1]})) -le $((10#${BASH_REMATCH[2]})) ] ||
        fail "VELDRANE_DISPLAYS is '$range', not FIRST-LAST"
    first=$((10#${BASH_REMATCH[1]}))
    count=$((10#${BASH_REMATCH[2]} - first + 1))
    exec {XVFB_LOCK_FD}>"$XVFB_LOCK"
    flock "$XVFB_LOCK_FD"
    for attempt in $(seq 20); do
        n=$((first + RANDOM % count))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        try_xvfb "$1" "$n" && break
        [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    done
    exec {XVFB_LOCK_FD}>&-
    [ -n "$XVFB_PID" ] || fail "Xvfb did not start"
}

# stop_xvfb: our server ended, and gone, in turn with the others.
stop_xvfb() {
    [ -n "$XVFB_PID" ] || return 0
    local lock
    exec {lock}>"$XVFB_LOCK"
    flock "$lock"
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    exec {lock}>&-
    XVFB_PID=""
}

# try_xvfb WIDTHxHEIGHT NUMBER: true once a server on display NUMBER answers.
try_xvfb() {
    local ready
    ready=$(mktemp "$WORK/display.XXXXXX")
    # Without the lock's descriptor, which would hold the lock for as long as the server runs.
    # -noreset: a server resets when its last client leaves, and refuses connections meanwhile;
    # the program starting as a screenshot tool leaves would find no display, and a key sent as
    # the program ends would be lost with its tool.
    Xvfb ":$2" -displayfd 3 -noreset -screen 0 "${1}x24" -nolisten tcp 3>"$ready" \
        {XVFB_LOCK_FD}>&- 2>"$WORK/xvfb.log" >/dev/null &
    XVFB_PID=$!
    for _ in $(seq 200); do
        [ -s "$ready" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    [ -s "$ready" ] || return 1
    export DISPLAY=":$2"
    xdpyinfo >/dev/null 2>&1
}

# start_app: runs the binary with audio going to $WORK/audio.raw (AUDIO_DRIVER picks another).
start_app() {
    SDL_AUDIODRIVER=${AUDIO_DRIVER:-disk} SDL_DISKAUDIOFILE="$WORK/audio.raw" \
        "$VELDRANE_BIN" >"$WORK/stdout" 2>"$WORK/stderr" &
    APP_PID=$!
    wait_for_window
}

# wait_for_window: the program's window, focused, with its first frames shown.
wait_for_window() {
    WINDOW=""
    for _ in $(seq 200); do
        WINDOW=$(xdotool search --name '^VELDRANE$' 2>/dev/null | head -1 || true)
        [ -n "$WINDOW" ] && break
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            await_exit
            fail "the program ended with status $EXIT_STATUS before showing a window on $DISPLAY"
        fi
        sleep 0.05
    done
    [ -n "$WINDOW" ] || fail "no window titled VELDRANE appeared"
    # Keys go to the focused window; a window that is not yet shown cannot take the focus. The
    # window is looked up again each time: the program may have made a new one meanwhile.
    local deadline=$((SECONDS + 20))
    until timeout 2 xdotool windowfocus --sync "$WINDOW" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && fail "the window did not take the focus"
        sleep 0.05
        local found
        found=$(xdotool search --name '^VELDRANE$' 2>/dev/null | tail -1 || true)
        [ -z "$found" ] || WINDOW=$found
    done
    until shot first_frame && python3 -c '
import sys
sys.exit(0 if open(sys.argv[1], "rb").read().strip(b"\0") else 1)' "$WORK/first_frame.rgb"; do
        [ $SECONDS -ge $deadline ] && fail "the window showed nothing"
        sleep 0.05
    done
}

# await_exit [seconds]: waits (10 s unless told) for the program to end; its status in
# EXIT_STATUS. Call it directly, not in $(...): a subshell cannot wait for a program that was
# still running when it started, and its wait then answers -1.
await_exit() {
    for _ in $(seq $((${1:-10} * 20))); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end"
    set +e
    wait "$APP_PID"
    EXIT_STATUS=$?
    set -e
    APP_PID=""
}

# app_exit_status: as await_exit, printing the status; in $(...) it has the trouble above.
app_exit_status() {
    await_exit
    echo "$EXIT_STATUS"
}

alive() {
    kill -0 "$APP_PID" 2>/dev/null
}

# wait_for_run_time SECONDS: until the program has run that long by its own process clock (for
# what it does at a time into its run); false at once if it ends first, fails at 30 s.
wait_for_run_time() {
    local deadline=$((SECONDS + 30))
    until [ "$(ps -o etimes= -p "$APP_PID" 2>/dev/null || echo 0)" -ge "$1" ]; do
        alive || return 1
        [ $SECONDS -ge $deadline ] && fail "the program's run time did not reach $1 s"
        sleep 0.1
    done
}

# hold_key KEY [seconds]: down, a short wait, up (xdotool key sends both in one batch).
hold_key() {
    xdotool keydown "$1"
    sleep "${2:-0.15}"
    xdotool keyup "$1"
    sleep 0.1
}

click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.15
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.1
}

# shot NAME: the whole screen as raw RGB $WORK/NAME.rgb ($WORK/NAME.png too if the test fails).
shot() {
    import -window root -depth 8 "rgb:$WORK/$1.rgb"
    echo "$SCREEN_W" >"$WORK/$1.width"
}

# shots_as_png: each screenshot as a PNG beside it, to look at after a failure.
shots_as_png() {
    local f w h
    for f in "$WORK"/*.width; do
        [ -f "$f" ] || continue
        w=$(cat "$f")
        h=$(($(stat -c %s "${f%.width}.rgb") / (3 * w)))
        convert -size "${w}x$h" -depth 8 "rgb:${f%.width}.rgb" "${f%.width}.png" 2>/dev/null || true
    done
}

# pixel NAME X Y: the pixel as RRGGBB hex, from a screenshot of width $SCREEN_W.
SCREEN_W=$PICTURE_W
pixel() {
    python3 - "$WORK/$1.rgb" "$2" "$3" "$SCREEN_W" <<'PY'
import sys
path, x, y, w = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
with open(path, "rb") as f:
    f.seek((y * w + x) * 3)
    r, g, b = f.read(3)
print("%02X%02X%02X" % (r, g, b))
PY
}

expect_pixel() {
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$1: pixel ($2, $3) is $got, expected $4"
}

# audio_level FILE CHANNELS [skip_seconds]: RMS of signed 16-bit samples after a 30 Hz high-pass.
audio_level() {
    python3 - "$SAMPLE_RATE" "$@" <<'PY'
import array, math, sys
rate, path, channels = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
skip = float(sys.argv[4]) if len(sys.argv) > 4 else 0.0
data = array.array("h")
with open(path, "rb") as f:
    raw = f.read()
data.frombytes(raw[: len(raw) // 2 * 2])
start = int(skip * rate) * channels
samples = data[start:]
if not samples:
    print(0)
    sys.exit()
# One-pole high-pass at 30 Hz, first channel only.
alpha = 1.0 / (1.0 + 2 * math.pi * 30 / rate)
prev_x = prev_y = 0.0
total = 0.0
n = 0
for s in samples[::channels]:
    y = alpha * (prev_y + s - prev_x)
    prev_x, prev_y = s, y
    total += y * y
    n += 1
print(int(math.sqrt(total / n)))
PY
}

# frame_matches SHOT REFERENCE: equal pixel for pixel, but for what moves by itself: the
# ticker band, the clock line and the pointer's corner.
frame_matches() {
    python3 - "$WORK/$1.rgb" "$WORK/$2.rgb" "$FACTS" <<'PY'
import json, sys
a, b = (open(p, "rb").read() for p in sys.argv[1:3])
facts = json.load(open(sys.argv[3]))
width, height = facts["picture"]["width"], facts["picture"]["height"]
moving = list(facts["moving"].values())
stride = width * 3
bad = 0
for y in range(height):
    row_a = a[y * stride:(y + 1) * stride]
    row_b = b[y * stride:(y + 1) * stride]
    if row_a == row_b:
        continue
    for x in range(width):
        if any(left <= x <= right and top <= y <= bottom for left, top, right, bottom in moving):
            continue
        if row_a[x * 3:x * 3 + 3] != row_b[x * 3:x * 3 + 3]:
            if bad < 5:
                print("pixel", x, y, row_a[x * 3:x * 3 + 3].hex(), "expected", row_b[x * 3:x * 3 + 3].hex())
            bad += 1
sys.exit(1 if bad else 0)
PY
}

# The waits below give up after 30 s unless told: a loaded machine can hold a frame back for
# seconds, and a deadline costs time only when a test fails.
# wait_for_frame_match NAME REFERENCE WHAT [seconds]: screenshots (by FRAME_SHOT, shot unless
# told) until one matches the reference frame as frame_matches has it; the last differences are
# in $WORK/NAME.diff.
wait_for_frame_match() {
    local deadline=$((SECONDS + ${4:-30}))
    while :; do
        "${FRAME_SHOT:-shot}" "$1"
        frame_matches "$1" "$2" >"$WORK/$1.diff" && return 0
        [ $SECONDS -ge $deadline ] && fail "$3: $(head -3 "$WORK/$1.diff" | tr '\n' ' ')"
        sleep 0.1
    done
}

# audio_bytes: how much audio the program has written so far.
audio_bytes() {
    stat -c %s "$WORK/audio.raw" 2>/dev/null || echo 0
}

# wait_for_audio BYTES [seconds]: until the audio file holds BYTES, or fails.
wait_for_audio() {
    local deadline=$((SECONDS + ${2:-30}))
    while [ "$(audio_bytes)" -lt "$1" ]; do
        [ $SECONDS -ge $deadline ] && fail "the audio stopped at $(audio_bytes) bytes, short of $1"
        sleep 0.1
    done
}

# last_second_level CHANNELS: audio_level of the last second written.
last_second_level() {
    local skip
    skip=$(python3 -c "print(max(0, $(audio_bytes) / ($SECOND_BYTES * $1) - 1))")
    audio_level "$WORK/audio.raw" "$1" "$skip"
}

# wait_for_sound CHANNELS WHAT [seconds] [FROM]: until the last second of audio, all of it
# written after byte FROM (0 unless told: what was mixed before a change does not count), is
# heard (level over 50), or fails with WHAT.
wait_for_sound() {
    local deadline=$((SECONDS + ${3:-30})) from=${4:-0} level=0
    while :; do
        if [ $(($(audio_bytes) - from)) -ge $((SECOND_BYTES * $1)) ]; then
            level=$(last_second_level "$1")
            [ "$level" -gt 50 ] && return 0
        fi
        [ $SECONDS -ge $deadline ] && fail "$2 (level $level, $(($(audio_bytes) - from)) bytes of audio)"
        sleep 0.2
    done
}

# wait_for_pixel NAME X Y HEX [seconds]: screenshots until the pixel shows, or fails.
wait_for_pixel() {
    local deadline=$((SECONDS + ${5:-30}))
    while :; do
        shot "$1"
        [ "$(pixel "$1" "$2" "$3")" = "$4" ] && return 0
        [ $SECONDS -ge $deadline ] && fail "$1: pixel ($2, $3) is $(pixel "$1" "$2" "$3"), expected $4"
        sleep 0.1
    done
}

# region_differs NAME_A NAME_B Y0 Y1 X0 X1: true when the two screenshots differ there.
region_differs() {
    python3 - "$WORK/$1.rgb" "$WORK/$2.rgb" "$3" "$4" "$5" "$6" "$SCREEN_W" <<'PY'
import sys
a, b = (open(p, "rb").read() for p in sys.argv[1:3])
y0, y1, x0, x1, w = map(int, sys.argv[3:8])
for y in range(y0, y1 + 1):
    o0, o1 = (y * w + x0) * 3, (y * w + x1 + 1) * 3
    if a[o0:o1] != b[o0:o1]:
        sys.exit(0)
sys.exit(1)
PY
}

# wait_for_change BEFORE AFTER Y0 Y1 X0 X1 WHAT [seconds]: screenshots AFTER until it differs.
wait_for_change() {
    local deadline=$((SECONDS + ${8:-30}))
    while :; do
        shot "$2"
        region_differs "$1" "$2" "$3" "$4" "$5" "$6" && return 0
        [ $SECONDS -ge $deadline ] && fail "$7"
        sleep 0.1
    done
}

# frames_go_on NAME Y0 Y1 X0 X1 WHAT [seconds]: the program lives and draws on after what was
# sent to it: rows Y0..Y1, columns X0..X1 change twice in screenshots (by FRAME_SHOT, pictures
# FRAME_WIDTH pixels wide), so a whole frame, its events read first, came after the sending.
# Fails with WHAT when the program ends or the picture stands still.
frames_go_on() {
    local deadline=$((SECONDS + ${7:-30})) changes=0 last=${1}_0 next
    "${FRAME_SHOT:-shot}" "$last"
    while [ $changes -lt 2 ]; do
        alive || fail "$6 (the program ended)"
        [ $SECONDS -ge $deadline ] && fail "$6 (the picture stood still)"
        next=${1}_$((changes + 1))
        "${FRAME_SHOT:-shot}" "$next"
        if SCREEN_W=${FRAME_WIDTH:-$SCREEN_W} region_differs "$last" "$next" "$2" "$3" "$4" "$5"; then
            changes=$((changes + 1))
            last=$next
        else
            sleep 0.1
        fi
    done
}

# wait_for_reader NAME [seconds]: screenshots until the reader's background shows at its top
# left; fails at once if the program ends first.
wait_for_reader() {
    local root want deadline=$((SECONDS + ${2:-30}))
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    [ -f "$WORK/background.rgb" ] ||
        convert "$root/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
    want=$(SCREEN_W=$PICTURE_W pixel background 2 2)
    while :; do
        alive || fail "the program ended before the reader showed"
        shot "$1"
        [ "$(pixel "$1" 2 2)" = "$want" ] && return 0
        [ $SECONDS -ge $deadline ] && fail "$1: pixel (2, 2) is $(pixel "$1" 2 2), not the reader's $want"
        sleep 0.1
    done
}
