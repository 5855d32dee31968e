// Frame composition costs beside a plain copy of the screen buffer, and start-up.
// Run: ninja -C build veldrane_bench && ./build/veldrane_bench
#include "app/app.hpp"
#include "reader/reader_frame.hpp"
#include "frame_scenes.hpp"

#include <benchmark/benchmark.h>

#include <cstring>

// Four benchmarks share the program's global state in one process. The two frame benchmarks bring
// it up through start_once and pose their scene before the timed loop, while BM_startup resets and
// starts the program on each iteration. ClobberMemory makes the compiler treat the buffers as
// read, so drawing is not optimised away.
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

// Google Benchmark may call a benchmark function several times while settling its iteration count;
// the flag keeps these calls from repeating start-up.
static void start_once()
{
    if (started)
        return;
    fake_reset();
    start_up();
    started = true;
}

static void BM_reader_frame_worst(benchmark::State& state)
{
    start_once();
    const int top = set_up_worst_reader_scene();
    for (auto _ : state) {
        // Inside the timed loop because a reader frame moves the blinds and glows.
        reset_worst_reader_frame(top);
        reader_frame();
        benchmark::ClobberMemory();
    }
    chapters.blinds = blinds_state::idle;
}
BENCHMARK(BM_reader_frame_worst);

static void BM_intro_frame(benchmark::State& state)
{
    start_once();
    intro.bar_y = 100.0;
    for (auto _ : state) {
        draw_intro_frame();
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
