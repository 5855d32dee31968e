// The scenes both frame benchmarks time (native with Google Benchmark, wasm under Node): the
// reader's worst frame and the intro frame, on the fake platform after start-up.
#pragma once
#include "fake_platform.hpp"
#include "gfx/screen.hpp"
#include "intro/bars_logo.hpp"
#include "intro/intro.hpp"
#include "intro/intro_font.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/reader_frame.hpp"
#include "reader/ticker.hpp"
#include "reader/transitions.hpp"

#include <cstring>

// The top line in chapter 5 whose window shows the most colour-cycling rules.
inline int busiest_top_line()
{
    int best = 1, best_rules = -1;
    for (int top = 0; top + 36 < page.line_count; top++) {
        int rules = 0;
        for (int i = top; i < top + 36; i++)
            rules += std::strcmp(page.lines[i], "<H6>") == 0;
        if (rules > best_rules)
            best = top, best_rules = rules;
    }
    return best;
}

// Chapter 5 at its busiest, a full line of news, the pointer over the page; returns the top line.
inline int set_up_worst_reader_scene()
{
    load_chapter(5);
    chapters.current_chapter = 5;
    ticker.window_start = 200;
    fake.pointer_x = 400;
    fake.pointer_y = 300;
    return busiest_top_line();
}

// Puts back what a reader frame moved: the closing blinds mid-way and every glow lit.
inline void reset_worst_reader_frame(int top)
{
    position.top_line = top;
    position.scroll_offset = 0;
    chapters.blinds = blinds_state::closing;
    chapters.blind_extent = 193;
    for (int i = 1; i <= HOT_SPOT_ROWS; i++)
        mouse.spots[i].glow = 125;
    mouse.thumb_glow = 125;
}

inline void draw_intro_frame()
{
    draw_colour_bands();
    draw_intro_layer();
    step_scroller();
    clear_screen();
}
