// After a stop the XM kit fades the last mixed frame to silence instead of cutting it off,
// which would click. Plain code, so the fade can be measured without an audio device.
#pragma once
#include <cstdint>

constexpr int STOP_FADE_FRAMES = 256;

struct stop_fade {
    int frames_left = 0;
    int16_t left = 0, right = 0;  // the last frame played
};

// The fade's next `frames` stereo frames into `out`, then silence: frame k after the stop is
// the last frame scaled by (256 - k) / 256, so frame 256 and everything after it are 0.
inline void mix_stop_fade(stop_fade& fade, int16_t* out, int frames)
{
    for (int i = 0; i < frames; ++i) {
        out[2 * i] = static_cast<int16_t>(fade.left * fade.frames_left / STOP_FADE_FRAMES);
        out[2 * i + 1] = static_cast<int16_t>(fade.right * fade.frames_left / STOP_FADE_FRAMES);
        if (fade.frames_left > 0)
            --fade.frames_left;
    }
}
