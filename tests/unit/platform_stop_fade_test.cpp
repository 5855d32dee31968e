// The XM kit's stop fade: from the last frame played to silence in 256 frames, in a line.
#include "platform/stop_fade.hpp"

#include <gtest/gtest.h>

#include <vector>

TEST(StopFade, FallsInALineFromTheLastFrameToSilenceIn256Frames)
{
    stop_fade fade{STOP_FADE_FRAMES, 12800, -6400};
    // Two buffers, as the audio callback asks for them: the fade goes on across the seam.
    std::vector<int16_t> out(2 * 300, 1);
    mix_stop_fade(fade, out.data(), 100);
    mix_stop_fade(fade, out.data() + 200, 200);
    const struct {
        int frame, left, right;
    } points[] = {
        {0, 12800, -6400},  // starts at the last frame: no step
        {1, 12750, -6375},
        {128, 6400, -3200},  // halfway
        {255, 50, -25},     // the last non-zero frame
        {256, 0, 0},
        {299, 0, 0},
    };
    for (const auto& p : points) {
        EXPECT_EQ(out[2 * p.frame], p.left) << "frame " << p.frame;
        EXPECT_EQ(out[2 * p.frame + 1], p.right) << "frame " << p.frame;
    }
    for (int k = 1; k < 300; k++)
        ASSERT_LE(out[2 * k], out[2 * k - 2]) << "frame " << k;
}

TEST(StopFade, NothingPlayedIsSilence)
{
    stop_fade fade;
    std::vector<int16_t> out(2 * 64, 7);
    mix_stop_fade(fade, out.data(), 64);
    for (int16_t s : out)
        ASSERT_EQ(s, 0);
}
