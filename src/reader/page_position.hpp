// Where the page stands (top line and pixel offset) and every rule that moves it. Keys, mouse
// and page store change the position only through these routines.
#pragma once
#include "issue_facts.hpp"  // TRACK_Y, TRACK_LENGTH
#include "reader/text_font.hpp"

#include <cstdint>

constexpr int PAGE_LINES = 33;     // a page of this many lines or fewer fits and does not scroll
constexpr int LINE_PIXELS = GLYPH_H;  // a line is a glyph tall; the offset trades one for this many pixels
constexpr int SCROLL_PIXELS = 3;   // UP, DOWN and the arrow buttons: pixels per frame
constexpr int WHEEL_LINES = 3;     // lines per wheel event
constexpr int DRAG_PIXELS = 50;    // page drag: a line per frame for every 50 pixels, rounded

struct page_position {
    int top_line = 0;      // first page line in the window
    int scroll_offset = 0; // pixels the text stands below its line grid, -12..12
};
extern page_position position;

bool page_scrolls();  // more lines than fit
int last_top_line();  // the top line with the last page line at the bottom

// A new chapter starts at top line 1, offset 1.
void reset_page_position();
// SCROLL_PIXELS toward the start or the end; a whole line is traded per LINE_PIXELS. Nothing
// moves at the first or the last top line.
void scroll_toward_start();
void scroll_toward_end();
// A page drag with the pointer `distance` pixels above its anchor: that many DRAG_PIXELS of
// lines toward the start, rounded; a clamp at either end also zeroes the offset.
void drag_page(int distance);
// A thumb drag with the pointer at row `y`: the top line follows the track, offset 0.
void follow_track(int y);
// `events` wheel events away from the user (the counters' difference, modulo 2^32): WHEEL_LINES
// lines each toward the start, clamped; the offset is left alone.
void turn_wheel(uint32_t events);
// A swipe: `lines` toward the end (negative: toward the start), clamped; the offset is left alone.
void move_lines(int lines);
// A page that fits stands at top line 0, offset 0.
void hold_short_page();
// The row of the thumb's top edge for the present top line.
int thumb_top();
