#!/usr/bin/env bash
# The .exe under Wine on a screen of the given size shows what the Linux program shows, pixel
# for pixel: the intro, the reader at rest, after a chapter click, after wheel turns and after a
# thumb drag, with the pointer mapped into the letterboxed picture; Alt+F4 is ignored; it ends
# with status 0. At 800x600 the SID tune and the XM music are heard (SDL's disk driver); on the
# larger screen SDL picks the audio driver itself and the run is silent.
# usage: test_frames.sh veldrane.exe e2e_reference WIDTHxHEIGHT
. "$(dirname "$0")/lib.sh"
size=${3:?usage: test_frames.sh veldrane.exe e2e_reference WIDTHxHEIGHT}
set_screen "$size"
start_xvfb "$size"
[ "$SCREEN_W" -gt 800 ] && AUDIO_DRIVER=system
start_app

# Intro: every still part of some frame the clock can show (any bar position, either direction),
# the scroller's row band aside, whose grey follows the clock: there only grey and black.
"$REFERENCE_BIN" intro >"$WORK/intro.hashes"
deadline=$((SECONDS + 30))
until picture intro && python3 - "$WORK/intro.rgb" "$WORK/intro.hashes" <<'PY'
import sys
shot = bytearray(open(sys.argv[1], "rb").read())
band = shot[482 * 2400:498 * 2400]
grey = all(band[i] == band[i + 1] == band[i + 2] for i in range(0, len(band), 3))
shot[482 * 2400:498 * 2400] = bytes(len(band))
h = 0xcbf29ce484222325
for b in shot:
    h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
known = {line.split()[2] for line in open(sys.argv[2])}
sys.exit(0 if grey and any(band) and "%016x" % h in known else 1)
PY
do
    [ $SECONDS -ge $deadline ] && fail "no intro frame matched one the reference composes"
    sleep 0.2
done
if [ "$SCREEN_W" -eq 800 ]; then
    wait_for_sound 1 "the SID tune is not heard in the intro"
fi

# ESC into the reader: chapter 1 at rest, once the start-up glows have faded.
move_to 799 599
hold_key Escape
"$REFERENCE_BIN" 1 1 0 "$WORK/ref_rest.rgb"
wait_for_frame rest ref_rest "the reader at rest differs from the reference"
alive || fail "ESC in the intro ended the program"
if [ "$SCREEN_W" -eq 800 ]; then
    # Only what is mixed once the reader shows: the intro's tune has stopped by then.
    wait_for_sound 2 "no XM music in the reader" 30 "$(audio_bytes)"
fi
# The window's own close command (Alt+F4 on Windows) does not end the run: the ticker moves on.
xdotool keydown alt keydown F4
sleep 0.15
xdotool keyup F4 keyup alt
FRAME_SHOT=picture FRAME_WIDTH=$PICTURE_W frames_go_on after_alt_f4 $TICKER_BAND "Alt+F4 ended the program"
if [ "$SCREEN_W" -gt 800 ]; then
    convert "$WORK/rest.png" -depth 8 "rgb:$WORK/rest.screen.rgb"
    python3 - "$WORK/rest.screen.rgb" "$SCREEN_W" "$SCREEN_H" "$PIC_X" <<'PY' || fail "the letterbox bars are not black"
import sys
data, w, h, ox = open(sys.argv[1], "rb").read(), int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
for y in range(0, h, 7):
    for x in list(range(0, ox)) + list(range(w - ox, w)):
        if data[(y * w + x) * 3:(y * w + x) * 3 + 3] != b"\0\0\0":
            sys.exit(1)
PY
fi

# A click on the second chapter button; the blinds close and open on chapter 2.
point_to 150 86 rest over_ch2
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
move_to 799 599
"$REFERENCE_BIN" 2 1 0 "$WORK/ref_ch2.rgb"
wait_for_frame ch2 ref_ch2 "after the chapter click the frame differs from the reference"

# Back to chapter 1, which scrolls: two wheel turns toward the reader are six lines.
point_to 150 66 ch2 over_ch1
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
move_to 799 599
wait_for_frame ch1 ref_rest "back on chapter 1 the frame differs from the reference"
# Wine can drop wheel events that come before the pointer's move has arrived: the turns wait
# until the picture shows the pointer over the page, then each waits for the page to move. A
# fresh chapter shows from line 1: one turn away from the reader goes to line 0, two toward him
# to line 6.
point_to 400 300 ch1 turn0
turn=0
for button in 4 5 5; do
    turn=$((turn + 1))
    xdotool click $button
    wait_for_page_change turn$((turn - 1)) turn$turn "wheel turn $turn (button $button) did not move the page" \
        169 556 24 752
done
move_to 799 599
"$REFERENCE_BIN" 1 1 0 "$WORK/ref_wheel.rgb" 6
wait_for_frame wheel ref_wheel "after two wheel turns the frame differs from the reference"

# A thumb drag: the line shown follows the pointer's picture row, (y - 126) x (lines - 33) / 394,
# with no pixel offset.
lines=$("$REFERENCE_BIN" lines 1)
top=$(python3 -c "print(round((410 - 126) * ($lines - 33) / 394))")
point_to 771 300 wheel drag_start
xdotool mousedown 1
point_to 771 360 drag_start drag_mid
point_to 771 410 drag_mid drag_end
xdotool mouseup 1
move_to 799 599
"$REFERENCE_BIN" 1 1 0 "$WORK/ref_drag.rgb" "$top" 0
wait_for_frame drag ref_drag "after the thumb drag to row 410 (line $top) the frame differs"

# The end: a second ESC on the full-size screen, the scaled close button on a larger one.
if [ "$SCREEN_W" -eq 800 ]; then
    hold_key Escape
else
    click_at $(to_screen 38 67)
fi
await_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS at the end of the run"
echo "PASS: the .exe under Wine at $size matches the reference frames"
