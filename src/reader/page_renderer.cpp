// The page walk: text lines in their colour, rule lines as decorative rules, as the page store
// decoded them.
#include "reader/page_renderer.hpp"

#include "gfx/rgb.hpp"
#include "gfx/rounding.hpp"
#include "gfx/screen.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/run_state.hpp"
#include "reader/text_font.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int TEXT_X = PAGE_X + 5;
constexpr int SPAN_X = PAGE_X + 1;  // rules leave the window's first and last column free
constexpr int SPAN_W = PAGE_W - 1;

// Rule rows must lie strictly inside the window: its top and bottom rows stay free.
bool rule_row_visible(int row)
{
    return PAGE_Y < row && row < PAGE_Y + PAGE_H;
}

// The level v in each channel the rule lights.
uint32_t rule_colour(int rule, int v)
{
    const rule_channels& lit = RULE_CHANNELS[rule];
    return pack_rgb(v * lit.red, v * lit.green, v * lit.blue);
}

void draw_ramp(int row, int rule)
{
    uint32_t* p = screen + row * SCREEN_W + SPAN_X;
    int v = 0;
    for (int k = 0; k < SPAN_W; k++) {
        if (k < RAMP_PIXELS)
            v++;
        if (k > PAGE_W - RAMP_PIXELS)
            v--;
        p[k] = rule_colour(rule, v);
    }
}

// t = k + colour phase as a 32-bit integer: it wraps where the phase itself does.
int32_t cycling_t(int k, int phase)
{
    return static_cast<int32_t>(static_cast<uint32_t>(k) + static_cast<uint32_t>(phase));
}

uint32_t cycling_colour(double t)
{
    return pack_rgb(round_even(124 * std::sin(0.002 * t) + 125), round_even(124 * std::sin(0.003 * t) + 125),
               round_even(124 * std::sin(0.001 * t) + 125));
}

// Pixel k's colour depends on k + colour phase alone: one row serves every such rule of a
// frame, and a frame 14 phase steps later needs only the row moved left and 14 new pixels.
const uint32_t* cycling_row()
{
    static uint32_t row[SPAN_W];
    static int row_phase = 0;
    static bool filled = false;
    const int64_t shift = int64_t(colour_phase) - row_phase;
    if (filled && shift == 0)
        return row;
    int first_new = 0;
    if (filled && shift > 0 && shift < SPAN_W) {
        std::memmove(row, row + shift, (SPAN_W - shift) * sizeof row[0]);
        first_new = SPAN_W - static_cast<int>(shift);
    }
    for (int k = first_new; k < SPAN_W; k++)
        row[k] = cycling_colour(cycling_t(k, colour_phase));
    row_phase = colour_phase;
    filled = true;
    return row;
}

void draw_cycling(int row)
{
    std::memcpy(screen + row * SCREEN_W + SPAN_X, cycling_row(), SPAN_W * sizeof(uint32_t));
}

void draw_bar(int y, int rule)
{
    int v = 50;
    for (int row = y + 3; row <= y + 9; row++) {
        if (rule_row_visible(row)) {
            const uint32_t colour = rule_colour(rule, v);
            uint32_t* p = screen + row * SCREEN_W + SPAN_X;
            for (int k = 0; k < SPAN_W; k++)
                p[k] = colour;
        }
        v += row < y + 6 ? 50 : -50;
    }
}

void draw_rule(int y, int rule)
{
    if (rule >= FIRST_BAR) {
        draw_bar(y, rule);
        return;
    }
    const int row = y + 6;
    if (!rule_row_visible(row))
        return;
    if (rule == 1) {
        uint32_t* p = screen + row * SCREEN_W + SPAN_X;
        for (int k = 0; k < SPAN_W; k++)
            p[k] = pack_rgb(255, 255, 255);
    } else if (rule == 6) {
        draw_cycling(row);
    } else {
        draw_ramp(row, rule);
    }
}

}  // namespace

void render_page(int top_line)
{
    int y = PAGE_Y + position.scroll_offset - LINE_PIXELS;
    for (int i = top_line; y < PAGE_Y + PAGE_H + LINE_PIXELS && i < page.line_count; i++, y += LINE_PIXELS) {
        if (const int rule = line_rules[i][page.shown_chapter])
            draw_rule(y, rule);
        else
            draw_text(TEXT_X, y, page.lines[i], PAGE_X, PAGE_X + PAGE_W, PAGE_Y, PAGE_Y + PAGE_H,
                      line_colours[i][page.shown_chapter]);
    }
}
