// The page position and its rules: stepping, dragging, the track, the wheel and the clamps.
#include "reader/page_position.hpp"

#include "gfx/rounding.hpp"
#include "reader/page_store.hpp"

// Moves one shared position within the line count of the stored page. Drags, the track, the wheel
// and swipes all end in clamp_top_line, while the two scroll steps test the ends themselves and
// trade pixels for lines. mouse_step calls hold_short_page last, to settle a page that fits.
page_position position;

namespace {

// Raise to 0 first, then lower to the last top line; true when either applied.
bool clamp_top_line(int64_t top)
{
    bool clamped = false;
    if (top < 0) {
        top = 0;
        clamped = true;
    }
    // With 20 lines the last top line is -13, so the result stays negative until hold_short_page
    // zeroes it.
    if (top > last_top_line()) {
        top = last_top_line();
        clamped = true;
    }
    position.top_line = static_cast<int>(top);
    return clamped;
}

}  // namespace

bool page_scrolls()
{
    return page.line_count > PAGE_LINES;
}

int last_top_line()
{
    return page.line_count - PAGE_LINES;
}

void reset_page_position()
{
    position.top_line = 1;
    position.scroll_offset = 1;
}

void scroll_toward_start()
{
    if (position.top_line > 0)
        position.scroll_offset += SCROLL_PIXELS;
    // With 12-pixel lines, offset 11 steps to 14 and becomes offset 2 one line earlier, so the
    // text doesn't jump.
    if (position.scroll_offset > LINE_PIXELS) {
        position.scroll_offset -= LINE_PIXELS;
        if (position.top_line > 0)
            position.top_line--;
    }
}

void scroll_toward_end()
{
    if (position.top_line < last_top_line())
        position.scroll_offset -= SCROLL_PIXELS;
    if (position.scroll_offset < -LINE_PIXELS) {
        position.scroll_offset += LINE_PIXELS;
        if (position.top_line < last_top_line())
            position.top_line++;
    }
}

void drag_page(int distance)
{
    const int lines = round_even(distance / static_cast<double>(DRAG_PIXELS));
    if (clamp_top_line(int64_t(position.top_line) - lines))
        position.scroll_offset = 0;
}

void follow_track(int y)
{
    position.scroll_offset = 0;
    const double lines_per_row = last_top_line() / static_cast<double>(TRACK_LENGTH);
    clamp_top_line(round_even((y - TRACK_Y) * lines_per_row));
}

void turn_wheel(uint32_t events)
{
    // WHEEL_LINES x events is taken modulo 2^32 as a whole, then read as signed.
    const int32_t lines = static_cast<int32_t>(uint32_t(WHEEL_LINES) * events);
    // A difference of 2^32 - 1 gives -3, three lines toward the end; 64 bits keep the subtraction
    // from overflowing.
    clamp_top_line(int64_t(position.top_line) - lines);
}

void move_lines(int lines)
{
    clamp_top_line(int64_t(position.top_line) + lines);
}

void hold_short_page()
{
    if (page_scrolls())
        return;
    position.top_line = 0;
    position.scroll_offset = 0;
}

int thumb_top()
{
    const double rows_per_line = static_cast<double>(TRACK_LENGTH) / last_top_line();
    return TRACK_Y + round_even(rows_per_line * position.top_line);
}
