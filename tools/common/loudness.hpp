// Loudness as a meter reads it, through libebur128: gated integrated loudness (ITU-R BS.1770),
// loudness range and true peak. Each tool prints the figures in its own way.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

struct LoudnessReading {
    double integrated_lufs = -HUGE_VAL;  // -inf when nothing passes the gate
    double range_lu = 0.0;
    double true_peak = 0.0;  // the highest channel's, linear: 1 is full scale
};

// `frames` frames of `channels` interleaved samples at `rate`; a meter that cannot be set up
// reads as silence.
LoudnessReading read_loudness(const int16_t* samples, size_t frames, unsigned channels, unsigned rate);
