/*
 * Feeds the whole buffer to one libebur128 state, then copies each figure out only if its query
 * succeeds, so a failed query leaves the default.
 */
#include "loudness.hpp"

#include <ebur128.h>

#include <algorithm>

LoudnessReading read_loudness(const int16_t* samples, size_t frames, unsigned channels, unsigned rate)
{
    LoudnessReading r;
    // The flags must cover every query made below.
    ebur128_state* st = ebur128_init(channels, rate, EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
    if (!st) return r;
    ebur128_add_frames_short(st, samples, frames);
    double v = 0.0;
    if (ebur128_loudness_global(st, &v) == EBUR128_SUCCESS) r.integrated_lufs = v;
    if (ebur128_loudness_range(st, &v) == EBUR128_SUCCESS) r.range_lu = v;
    for (unsigned c = 0; c < channels; ++c)
        if (ebur128_true_peak(st, c, &v) == EBUR128_SUCCESS) r.true_peak = std::max(r.true_peak, v);
    ebur128_destroy(&st);
    return r;
}
