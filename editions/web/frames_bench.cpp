// The reader's worst frame and the intro frame, composed as bench/frames_bench.cpp composes them,
// timed in wasm under Node. Prints one line per frame: name, microseconds per frame (the fastest
// of 40 batches: on a shared machine the slower ones measure the neighbours).
#include "app/app.hpp"
#include "frame_scenes.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

static int worst_top = 0;

static void reader_frame_worst()
{
    reset_worst_reader_frame(worst_top);
    reader_frame();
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
    worst_top = set_up_worst_reader_scene();
    std::printf("BM_reader_frame_worst %.2f\n", time_frames(reader_frame_worst));
    chapters.blinds = blinds_state::idle;
    intro.bar_y = 100.0;
    std::printf("BM_intro_frame %.2f\n", time_frames(draw_intro_frame));
    return 0;
}
