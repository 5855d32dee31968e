// Reading by touch: what a swipe moves is chosen where the finger began it, and the page moves
// through the page position's owner, a line per LINE_PIXELS the finger travels.
#include "reader/touch.hpp"
#include "platform/platform.hpp"
#include "reader/page_position.hpp"
#include "reader/page_renderer.hpp"
#include "reader/ticker.hpp"
#include "reader/transitions.hpp"

#include <algorithm>

touch_state touch;

namespace {
constexpr int SIXTEENTHS = 16;

swipe_kind kind_at(int x, int y)
{
    const bool page_rows = y >= PAGE_Y && y < PAGE_Y + PAGE_H;
    if (x >= PAGE_X && x < PAGE_X + PAGE_W && page_rows)
        return swipe_kind::page;
    // The bar is narrower than a fingertip: anything right of the page window reaches it.
    if (x >= PAGE_X + PAGE_W && page_rows)
        return swipe_kind::track;
    if (x >= PAGE_X && x < PAGE_X + PAGE_W && y >= PAGE_Y + PAGE_H)
        return swipe_kind::ticker;
    return swipe_kind::other;
}

// A swipe begun while the page cannot move (the blinds run) moves neither page nor thumb: the
// line it would start from is gone once the next chapter is loaded.
void begin_swipe(int start_x, int start_y, bool page_free)
{
    touch = {};
    touch.kind = kind_at(start_x, start_y);
    if (!page_free && touch.kind != swipe_kind::ticker)
        touch.kind = swipe_kind::other;
    touch.start_top_line = position.top_line;
    touch.start_speed = ticker.speed;
}

void remember_row(int y)
{
    std::copy_backward(touch.recent_y, touch.recent_y + GLIDE_SAMPLE_FRAMES, touch.recent_y + GLIDE_SAMPLE_FRAMES + 1);
    touch.recent_y[0] = y;
    touch.samples = std::min(touch.samples + 1, GLIDE_SAMPLE_FRAMES + 1);
}

void follow_finger(int start_x, int start_y, int x, int y)
{
    if (touch.kind == swipe_kind::page) {
        // Up the screen is toward the end of the page.
        const int lines = (start_y - y) / LINE_PIXELS;
        move_lines(touch.start_top_line + lines - position.top_line);
        remember_row(y);
    } else if (touch.kind == swipe_kind::track) {
        follow_track(y);
    } else if (touch.kind == swipe_kind::ticker) {
        set_ticker_speed(touch.start_speed + (x - start_x) / TICKER_SWIPE_PIXELS);
    }
}

// The finger's speed over its last frames on the page, kept by the glide.
void start_glide()
{
    const int frames = touch.samples - 1;
    if (touch.kind != swipe_kind::page || frames < 1) {
        touch = {};
        return;
    }
    const int travelled = touch.recent_y[frames] - touch.recent_y[0];
    touch = {};
    touch.glide_speed = travelled * SIXTEENTHS / frames;
}

void glide()
{
    touch.glide_carry += touch.glide_speed;
    const int lines = touch.glide_carry / (LINE_PIXELS * SIXTEENTHS);
    touch.glide_carry -= lines * LINE_PIXELS * SIXTEENTHS;
    const int before = position.top_line;
    move_lines(lines);
    const bool stopped = lines != 0 && position.top_line == before;
    touch.glide_speed = touch.glide_speed * GLIDE_KEEP_SIXTEENTHS / SIXTEENTHS;
    if (stopped || touch.glide_speed / SIXTEENTHS == 0)
        touch = {};
}
}  // namespace

void touch_step()
{
    int start_x = 0, start_y = 0, x = 0, y = 0;
    const bool swiping = plat_swipe(&start_x, &start_y, &x, &y);
    const bool free = page_scrolls() && chapters.blinds == blinds_state::idle;
    if (!swiping) {
        if (touch.kind != swipe_kind::none)
            start_glide();
        else if (touch.glide_speed != 0 && free)
            glide();
        else
            touch = {};
        return;
    }
    if (touch.kind == swipe_kind::none)
        begin_swipe(start_x, start_y, free);
    if (free || touch.kind == swipe_kind::ticker)
        follow_finger(start_x, start_y, x, y);
}
