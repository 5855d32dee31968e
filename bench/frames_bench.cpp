// Frame composition costs beside a plain copy of the screen buffer, and start-up.
// Run: ninja -C build veldrane_bench && ./build/veldrane_bench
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

#include <benchmark/benchmark.h>

#include <cstring>

static uint32_t copy_target[SCREEN_W * SCREEN_H];

static void BM_buffer_memcpy(benchmark::State& state)
{
    for (auto _ : state) {
        std::memcpy(copy_target, background, sizeof copy_target);
        benchmark::DoNotOptimize(copy_target);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_buffer_memcpy);

static bool started = false;

static void start_once()
{
    if (started)
        return;
    fake_reset();
    start_up();
    started = true;
}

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

static void BM_reader_frame_worst(benchmark::State& state)
{
    start_once();
    load_chapter(5);
    chapters.current_chapter = 5;
    const int top = busiest_top_line();
    ticker.window_start = 200;  // a full line of news
    fake.pointer_x = 400;
    fake.pointer_y = 300;
    for (auto _ : state) {
        position.top_line = top;
        position.scroll_offset = 0;
        chapters.transition_state = 1;
        chapters.blind_extent = 193;
        for (int i = 1; i <= HOT_SPOT_ROWS; i++)
            mouse.spots[i].glow = 125;
        mouse.thumb_glow = 125;
        reader_frame();
        benchmark::ClobberMemory();
    }
    chapters.transition_state = 0;
}
BENCHMARK(BM_reader_frame_worst);

static void BM_intro_frame(benchmark::State& state)
{
    start_once();
    intro.bar_y = 100.0;
    for (auto _ : state) {
        draw_colour_bands();
        draw_intro_layer();
        draw_scroller();
        clear_screen();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_intro_frame);

static void BM_startup(benchmark::State& state)
{
    for (auto _ : state) {
        fake_reset();
        start_up();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_startup)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
