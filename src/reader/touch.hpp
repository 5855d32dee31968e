// Reading by touch: a swipe on the page moves it with the finger and glides on a little after
// the finger lifts; a swipe right of the page moves the thumb; a swipe along the ticker sets its
// speed. A tap needs nothing here: the platform gives it as a click.
#pragma once

constexpr int GLIDE_SAMPLE_FRAMES = 4;  // the finger's speed at lift-off: its last frames' mean
constexpr int GLIDE_KEEP_SIXTEENTHS = 14;  // the glide keeps this much of its speed each frame
constexpr int TICKER_SWIPE_PIXELS = 40;    // a swipe along the ticker: one speed step per this many

enum class swipe_kind { none, page, track, ticker, other };

struct touch_state {
    swipe_kind kind = swipe_kind::none;
    int start_top_line = 0;   // where the page stood when the swipe began
    int start_speed = 0;      // the ticker's speed then
    int recent_y[GLIDE_SAMPLE_FRAMES + 1] = {};  // the finger's last rows, newest first
    int samples = 0;
    int glide_speed = 0;      // sixteenths of a pixel per frame, toward the end when positive
    int glide_carry = 0;      // sixteenths of a pixel the glide has yet to turn into lines
};
extern touch_state touch;

// Once per reader frame, before the mouse: follows the finger or carries the glide on.
void touch_step();
