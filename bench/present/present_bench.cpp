// Presentation cost: shows a still picture-sized frame at 60 Hz for a few seconds, either through
// the magazine's display kit or through a bare SDL program that only presents (streaming
// texture, default renderer, logical size), and prints frames per second and the cores used.
// usage: present_bench kit|bare [seconds]
#include "platform/platform.hpp"

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {
using bench_clock = std::chrono::steady_clock;

// User plus system time of the whole process, so threads started by the kit, SDL or a driver count
// too and the cores figure can exceed 1.
double cpu_seconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_utime.tv_sec + use.ru_stime.tv_sec + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// Red rises across and green down the picture, and blue is the low byte of x ^ y. Dividing by the
// size minus one lets the last column and row reach 255: the top right pixel has red 255 and green
// 0.
std::vector<uint32_t> test_frame()
{
    std::vector<uint32_t> frame(SCREEN_W * SCREEN_H);
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            frame[y * SCREEN_W + x] = static_cast<uint32_t>((x * 255 / (SCREEN_W - 1)) << 16 | (y * 255 / (SCREEN_H - 1)) << 8 | ((x ^ y) & 0xFF));
    return frame;
}

struct bare_display {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};
bare_display bare;

// Each handle is created only if the one before it exists, so testing the texture covers window
// and renderer as well. Renderer flags of 0 request no vsync; main does the pacing.
bool open_bare()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    bare.window = SDL_CreateWindow("present_bench", 0, 0, desktop.w, desktop.h, SDL_WINDOW_BORDERLESS);
    bare.renderer = bare.window ? SDL_CreateRenderer(bare.window, -1, 0) : nullptr;
    bare.texture = bare.renderer ? SDL_CreateTexture(bare.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H)
                                 : nullptr;
    return bare.texture != nullptr && SDL_RenderSetLogicalSize(bare.renderer, SCREEN_W, SCREEN_H) == 0;
}

void present_bare(const uint32_t* pixels)
{
    // The pitch is in bytes: four per pixel, rows without padding.
    SDL_UpdateTexture(bare.texture, nullptr, pixels, SCREEN_W * 4);
    SDL_RenderClear(bare.renderer);
    SDL_RenderCopy(bare.renderer, bare.texture, nullptr, nullptr);
    SDL_RenderPresent(bare.renderer);
    SDL_Event event;
    // Events are drained and dropped so the queue does not fill up during the run.
    while (SDL_PollEvent(&event) != 0) {
    }
}
}  // namespace

int main(int argc, char** argv)
{
    // Any first argument other than "kit", or none, selects the bare program.
    const bool use_kit = argc > 1 && std::strcmp(argv[1], "kit") == 0;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
    const bool opened = use_kit ? plat_open_display() : open_bare();
    if (!opened) {
        std::fprintf(stderr, "present_bench: no display\n");
        return 1;
    }
    const std::vector<uint32_t> frame = test_frame();
    // One second to settle, then the measured run, paced at STEPS_PER_SECOND where the kit does not pace.
    const auto period = std::chrono::microseconds(std::lrint(1e6 / STEPS_PER_SECOND));
    auto next = bench_clock::now();
    double cpu_start = 0.0;
    bench_clock::time_point start{};
    // -1 means still settling: frames are presented but not counted until the first pass after
    // settle_end sets this to 0 and takes both start readings together.
    int frames = -1;
    const auto settle_end = bench_clock::now() + std::chrono::seconds(1);
    for (;;) {
        const auto now = bench_clock::now();
        if (frames < 0 && now >= settle_end) {
            frames = 0;
            start = now;
            cpu_start = cpu_seconds();
        }
        if (frames >= 0 && now - start >= std::chrono::duration<double>(seconds))
            break;
        if (use_kit) {
            plat_present(frame.data());
        } else {
            present_bare(frame.data());
            // The deadline advances by a fixed period, not from the wake-up time, so small
            // oversleeps do not add up. At 60 steps a second the period is 16667 microseconds. A
            // frame that overruns its deadline moves it to the present, so no burst of catch-up
            // frames follows.
            next += period;
            if (next > bench_clock::now())
                std::this_thread::sleep_until(next);
            else
                next = bench_clock::now();
        }
        if (frames >= 0)
            ++frames;
    }
    // Elapsed time is measured again because the last frame usually ends past the requested
    // length. For example, 300 frames and 1.5 CPU seconds over 5.0 seconds print 60.0 fps and 0.30
    // cores.
    const double wall = std::chrono::duration<double>(bench_clock::now() - start).count();
    std::printf("%s %.1f fps %.2f cores\n", use_kit ? "kit" : "bare", frames / wall,
                (cpu_seconds() - cpu_start) / wall);
    if (use_kit)
        plat_exit(0);
    return 0;
}
