#!/usr/bin/env bash
# On a 1920x1080 screen the 800x600 picture fills the height at 4:3 with crisp pixels, and the
# pointer maps into picture coordinates: a click on the scaled close button quits.
. "$(dirname "$0")/lib.sh"
SCREEN_W=1920
start_xvfb 1920x1080
start_app
hold_key Escape
# The reader is up once picture pixel (2, 2), the frame, shows at (244, 4).
deadline=$((SECONDS + 30))
until shot big && [ "$(pixel big 244 4)" != "000000" ]; do
    [ $SECONDS -ge $deadline ] && fail "the picture does not start at x 240"
    sleep 0.1
done
# Picture 1440x1080 from x 240; the letterbox bars are black.
expect_pixel big 100 540 000000
expect_pixel big 1820 540 000000
# The close button (picture 28..49, 60..74) at 1.8x from x 240.
click_at $((240 + 38 * 18 / 10)) $((67 * 18 / 10))
await_exit
status=$EXIT_STATUS
[ "$status" -eq 0 ] || fail "exit status $status after the scaled close button"
echo "PASS: letterboxed full screen, pointer mapped"
