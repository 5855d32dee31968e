// The desktop's frame driver and its pacing: a plain loop, each frame held to its time on a
// grid at the display's refresh rate.
#include "platform/platform.hpp"
#include "issue_facts.hpp"  // STEPS_PER_SECOND
#include "platform/edition.hpp"

#include <chrono>
#include <thread>

namespace {
using frame_clock = std::chrono::steady_clock;

// The rate an unknown refresh rate is paced at: one refresh for each of the program's steps.
constexpr double FALLBACK_RATE = STEPS_PER_SECOND;

frame_clock::duration period_at(double rate)
{
    return std::chrono::duration_cast<frame_clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

struct pacing_state {
    frame_clock::duration period = period_at(FALLBACK_RATE);
    // The time the next frame may be shown; unset until the first present.
    frame_clock::time_point deadline{};
};
pacing_state pacing;

// Where presenting waits for the display's flip, the grid runs this much fast, so the flips
// set the pace and the grid never holds a frame past one.
constexpr double FLIP_GRID_AHEAD = 1.01;
}  // namespace

void plat_run_frames(bool (*frame)())
{
    while (frame()) {
    }
}

// Only a GPU renderer waits for the flip; the other paths are paced at the refresh rate.
void start_pacing(presentation_kind kind, int refresh_rate)
{
    const bool flips = kind == presentation_kind::gpu && refresh_rate > 0;
    const double rate = refresh_rate > 0 ? refresh_rate * (flips ? FLIP_GRID_AHEAD : 1.0) : FALLBACK_RATE;
    pacing.period = period_at(rate);
    pacing.deadline = {};
}

// Sleeps until the frame's deadline on the grid.
void pace_frame()
{
    const auto now = frame_clock::now();
    const auto period = pacing.period;
    // First frame, or far behind (a stall, a debugger): start afresh rather than rush frames out.
    // A deadline more than two frames ahead means the clock stepped back (a monotonic clock
    // should not, but a faked or adjusted one can): start afresh rather than wait for it.
    if (pacing.deadline == frame_clock::time_point{} || now - pacing.deadline > period ||
        pacing.deadline - now > 2 * period)
        pacing.deadline = now;
    else if (now < pacing.deadline)
        std::this_thread::sleep_for(pacing.deadline - now);
    pacing.deadline += period;
}
