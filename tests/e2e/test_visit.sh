#!/usr/bin/env bash
# A whole visit as a reader makes it: the intro with its bands, bars and SID tune, the chord,
# ESC into the reader, a chapter change, every way of scrolling, tunes, mute, and the close button.
. "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
start_xvfb 800x600
start_app

# Intro: the bands are fixed; the bars swing somewhere in rows 45..263.
wait_for_pixel intro 60 390 AA0000
expect_pixel intro 740 392 AA0000
expect_pixel intro 60 393 DD5555
expect_pixel intro 60 430 0000AA
expect_pixel intro 60 433 5555DD
expect_pixel intro 49 391 000000
expect_pixel intro 750 391 000000
python3 - "$WORK/intro.rgb" "$PICTURE_W" <<'PY' || fail "no bar colours in rows 45..263"
import sys
data = open(sys.argv[1], "rb").read()
W = int(sys.argv[2])
found = set()
for y in range(45, 264):
    p = data[(y * W + 50) * 3:(y * W + 50) * 3 + 3]
    found.add(p.hex().upper())
sys.exit(0 if {"00AA00", "55DD55"} & found else 1)
PY
wait_for_sound 1 "the SID tune is not heard in the intro"

# K + V + Z switches the texts: title line 2 (rows 370..385) changes.
shot before_chord
xdotool keydown k keydown v keydown z
sleep 0.3
xdotool keyup k keyup v keyup z
wait_for_change before_chord after_chord 370 385 0 799 "the chord did not switch the texts"

# ESC leads to the reader. Once the start-up glows have faded, every still part of the frame
# (background, thumb, page, highlights, panel) matches the composed reference exactly.
xdotool mousemove 799 599
hold_key Escape
convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
wait_for_pixel reader 2 2 "$(pixel background 2 2)"
alive || fail "ESC in the intro ended the program"
"$REFERENCE_BIN" 1 1 0 "$WORK/ref1.rgb"
wait_for_frame_match reader ref1 "the reader frame differs from the reference"
python3 - "$WORK/reader.rgb" "$WORK/background.rgb" "$PICTURE_W" "$PICTURE_H" <<'PY' || fail "the reader frame does not show the background picture"
import sys
shot, bg = (open(p, "rb").read() for p in sys.argv[1:3])
W, H = int(sys.argv[3]), int(sys.argv[4])
for x, y in [(2, 2), (W - 3, 2), (2, H - 3), (W - 3, H - 3), (10, H // 2), (W - 10, H // 2), (300, 160)]:
    o = (y * W + x) * 3
    if shot[o:o + 3] != bg[o:o + 3]:
        print("pixel", x, y, shot[o:o + 3].hex(), bg[o:o + 3].hex())
        sys.exit(1)
PY
wait_for_sound 2 "no XM music in the reader"

# A chapter button: the panel names the chapter at once, the page follows after the blinds.
shot ch1
xdotool mousemove 150 86
sleep 0.1
xdotool mousedown 1
wait_for_change ch1 ch2_now 74 85 266 511 "the panel did not name the new chapter"
xdotool mouseup 1
xdotool mousemove 799 599
"$REFERENCE_BIN" 2 1 0 "$WORK/ref2.rgb"
wait_for_frame_match ch2 ref2 "after the chapter click the frame differs from the reference"

# Keys, wheel, arrow buttons, thumb and page drag each move the page (chapter 2 is short:
# go to chapter 1, which scrolls).
click_at 150 66
xdotool mousemove 799 599
wait_for_frame_match s0 ref1 "back on chapter 1 the frame differs from the reference"
hold_key Down 1.0
wait_for_change s0 s1 200 540 30 740 "DOWN did not scroll"
xdotool mousemove 400 300
xdotool click 5 click 5
wait_for_change s1 s2 200 540 30 740 "the wheel did not scroll"
xdotool mousemove 771 560 mousedown 1
sleep 0.8
xdotool mouseup 1
wait_for_change s2 s3 200 540 30 740 "the arrow button did not scroll"
xdotool mousemove 771 140 mousedown 1
sleep 0.2
xdotool mousemove 771 400
sleep 0.3
xdotool mouseup 1
wait_for_change s3 s4 200 540 30 740 "dragging the thumb did not scroll"
xdotool mousemove 400 400 mousedown 1
sleep 0.1
xdotool mousemove 400 250
sleep 0.3
xdotool mouseup 1
wait_for_change s4 s5 200 540 30 740 "dragging the page did not scroll"

# Tune 2, then mute: the panel says so, and the second of audio after what was already mixed
# (half a second) is silent; unmute: music again.
shot t1
click_at 374 25
wait_for_change t1 t2 101 140 266 511 "the panel did not show tune 2"
wait_for_sound 2 "tune 2 is not heard"
click_at 740 68
wait_for_change t2 muted 101 113 266 511 "the panel did not show the sound off"
from=$(($(audio_bytes) + SECOND_BYTES))
wait_for_audio $((from + 2 * SECOND_BYTES))
python3 - "$WORK/audio.raw" "$from" $((2 * SECOND_BYTES)) <<'PY' || fail "the music did not stop when muted"
import array, sys
start, length = int(sys.argv[2]), int(sys.argv[3])
raw = open(sys.argv[1], "rb").read()[start:start + length]
data = array.array("h"); data.frombytes(raw)
loudest = max(abs(s) for s in data)
print("loudest sample while muted:", loudest)
sys.exit(0 if loudest < 64 else 1)
PY
click_at 740 68
wait_for_sound 2 "unmuting did not bring the music back"

# The close button ends the run with status 0.
click_at 38 67
await_exit
status=$EXIT_STATUS
[ "$status" -eq 0 ] || fail "exit status $status after the close button"
[ ! -s "$WORK/stdout" ] && [ ! -s "$WORK/stderr" ] || fail "the program printed something"
echo "PASS: a whole visit"
