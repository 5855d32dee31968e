// The reader's worst frame and the intro frame, composed as bench/frames_bench.cpp composes them,
// timed in wasm under Node. Prints one line per frame: name, microseconds per frame (the fastest
// of 40 batches: on a shared machine the slower ones measure the neighbours).
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "gfx/screen.hpp"
#include "intro/bars_logo.hpp"
#include "intro/intro.hpp"
#include "intro/intro_font.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/ticker.hpp"
#include "reader/transitions.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

// The top line in chapter 5 whose window shows the most colour-cycling rules.
static int busiest_top_line()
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

static int worst_top = 0;

static void reader_frame_worst()
{
    position.top_line = worst_top;
    position.scroll_offset = 0;
    chapters.transition_state = 1;
    chapters.blind_extent = 193;
    for (int i = 1; i <= HOT_SPOT_ROWS; i++)
        mouse.spots[i].glow = 125;
    mouse.thumb_glow = 125;
    reader_frame();
}

static void intro_frame_only()
{
    draw_colour_bands();
    draw_intro_layer();
    draw_scroller();
    clear_screen();
}

// The fastest batch's mean time per frame, in microseconds.
static double time_frames(void (*frame)())
{
    using clock = std::chrono::steady_clock;
    for (int i = 0; i < 300; i++)  // warm-up: the optimising compiler takes over
        frame();
    std::vector<double> means;
    for (int rep = 0; rep < 40; rep++) {
        const auto start = clock::now();
        for (int i = 0; i < 200; i++)
            frame();
        means.push_back(std::chrono::duration<double, std::micro>(clock::now() - start).count() / 200);
    }
    return *std::min_element(means.begin(), means.end());
}

int main()
{
    fake_reset();
    start_up();
    std::printf("BM_buffer_memcpy %.2f\n", time_frames([] {
        static uint32_t target[SCREEN_W * SCREEN_H];
        std::memcpy(target, background, sizeof target);
        __asm__ volatile("" : : "r"(target) : "memory");
    }));
    load_chapter(5);
    chapters.current_chapter = 5;
    worst_top = busiest_top_line();
    ticker.window_start = 200;  // a full line of news
    fake.pointer_x = 400;
    fake.pointer_y = 300;
    std::printf("BM_reader_frame_worst %.2f\n", time_frames(reader_frame_worst));
    chapters.transition_state = 0;
    intro.bar_y = 100.0;
    std::printf("BM_intro_frame %.2f\n", time_frames(intro_frame_only));
    return 0;
}
