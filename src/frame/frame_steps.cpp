// Counts the frame steps due at each refresh from the kit's refresh clock.
#include "frame/frame_steps.hpp"

#include "platform/platform.hpp"

#include <cmath>

frame_steps_state frame_steps;

namespace {
constexpr int64_t MICROSECONDS_PER_SECOND = 1'000'000;
constexpr int64_t PERMILLE = 1000;

// The whole steps in `seconds`, with the slack; in microseconds, so the count is integer
// arithmetic.
int64_t steps_in(double seconds)
{
    const int64_t us = std::llrint(seconds * MICROSECONDS_PER_SECOND);
    const int64_t permille = us * STEPS_PER_SECOND * PERMILLE / MICROSECONDS_PER_SECOND;
    return (permille + STEP_SLACK_PERMILLE) / PERMILLE;
}

void start_count(double now)
{
    frame_steps = {};
    frame_steps.started = true;
    frame_steps.origin = now;
}
}  // namespace

int steps_due(double now)
{
    frame_steps_state& s = frame_steps;
    if (!s.started || now < s.origin)
        start_count(now);
    // The first refresh of a count takes one step.
    int64_t total = steps_in(now - s.origin) + 1;
    if (total - s.taken > MAX_STEPS_PER_REFRESH) {
        start_count(now);
        total = 1;
    }
    const int due = static_cast<int>(total - s.taken);
    s.taken = total;
    return due;
}

void begin_step(bool last)
{
    frame_steps.shown = last;
}

void end_steps()
{
    frame_steps.shown = true;
}

void restart_steps()
{
    frame_steps.started = false;
    frame_steps.shown = true;
}

bool steps_counting()
{
    return frame_steps.started;
}

void show_step(const uint32_t* pixels)
{
    if (frame_steps.shown)
        plat_present(pixels);
}
