// The XM player kit on SDL's dummy audio device: starting, switching and stopping tunes.
#include "dummy_audio.hpp"
#include "platform/platform.hpp"
#include "platform/sdl_kit.hpp"
#include "tiny_tunes.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Mixes a quarter second as the callback would and says whether any sample was not zero.
bool sounds()
{
    // A stopped tune fades out over a few hundred frames; that tail is not a sound.
    std::vector<uint8_t> tail(1024 * 4);
    xm_mix_now(tail.data(), static_cast<int>(tail.size()));

    std::vector<uint8_t> buffer(4096);
    for (int block = 0; block < 11; ++block) {
        xm_mix_now(buffer.data(), static_cast<int>(buffer.size()));
        for (uint8_t byte : buffer)
            if (byte != 0)
                return true;
    }
    return false;
}

const std::vector<uint8_t> tune_a = tiny::xm_module(49, 125);
const std::vector<uint8_t> tune_b = tiny::xm_module(61, 140);

class XmKit : public ::testing::Test {
protected:
    // The SID tests' device would keep this one from opening on one-device drivers.
    void SetUp() override { plat_sid_stop(); }
    void TearDown() override { plat_xm_play(nullptr, 0, 0); }
};

TEST_F(XmKit, StoppingWhenNothingPlaysIsHarmless)
{
    plat_xm_play(nullptr, 0, 0);
    plat_xm_play(nullptr, 0, 0);
    EXPECT_FALSE(xm_is_playing());
    EXPECT_FALSE(sounds());
}

TEST_F(XmKit, PlaysAModuleAndNullStopsIt)
{
    plat_xm_play(tune_a.data(), tune_a.size(), 1);
    ASSERT_TRUE(xm_is_playing());
    EXPECT_TRUE(sounds());

    plat_xm_play(nullptr, 0, 0);
    EXPECT_FALSE(xm_is_playing());
    EXPECT_FALSE(sounds());
}

TEST_F(XmKit, StopFadesTheLastFrameToSilence)
{
    plat_xm_play(tune_a.data(), tune_a.size(), 1);
    std::vector<int16_t> samples(2048 * 2);
    const int bytes = static_cast<int>(samples.size() * 2);
    // Mix until a frame is loud, so the fade has somewhere to start from.
    for (int tries = 0; tries < 100 && std::abs(samples[samples.size() - 2]) < 1000; ++tries)
        xm_mix_now(reinterpret_cast<uint8_t*>(samples.data()), bytes);
    ASSERT_GE(std::abs(samples[samples.size() - 2]), 1000);
    plat_xm_play(nullptr, 0, 0);

    xm_mix_now(reinterpret_cast<uint8_t*>(samples.data()), bytes);
    // The device's own callback may have taken part of the fade already; what is left here
    // only ever falls, never jumps, and ends in zeros.
    for (size_t i = 2; i < samples.size(); i += 2)
        EXPECT_LE(std::abs(samples[i]), std::abs(samples[i - 2])) << "frame " << i / 2;
    EXPECT_EQ(samples[samples.size() - 2], 0);
    EXPECT_EQ(samples[samples.size() - 1], 0);
}

TEST_F(XmKit, LoopsPastTheEndOfTheModule)
{
    plat_xm_play(tune_a.data(), tune_a.size(), 1);
    // 16 rows at tempo 6, 125 BPM last under two seconds; mix well past that.
    std::vector<uint8_t> buffer(SAMPLE_RATE * 4);
    for (int second = 0; second < 4; ++second)
        xm_mix_now(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_TRUE(xm_is_playing());
    EXPECT_TRUE(sounds());
    plat_xm_play(nullptr, 0, 0);
}

TEST_F(XmKit, UnreadableModuleStopsThePreviousTuneAndStaysSilent)
{
    const std::vector<uint8_t> garbage(3000, 0x5A);
    const std::vector<uint8_t> cut(tune_a.begin(), tune_a.begin() + 100);
    for (const auto* bad : {&garbage, &cut}) {
        plat_xm_play(tune_a.data(), tune_a.size(), 1);
        plat_xm_play(bad->data(), bad->size(), 1);
        EXPECT_FALSE(xm_is_playing());
        EXPECT_FALSE(sounds());
    }
    plat_xm_play(tune_a.data(), 0, 1);
    EXPECT_FALSE(xm_is_playing());
}

TEST_F(XmKit, SwitchesThousandsOfTimesWhileTheAudioThreadMixes)
{
    uint8_t buffer[512];
    for (int i = 0; i < 3000; ++i) {
        switch (i % 5) {
        case 0:
        case 3:
            plat_xm_play(tune_a.data(), tune_a.size(), 1);
            break;
        case 1:
            plat_xm_play(tune_b.data(), tune_b.size(), 1);
            break;
        case 2:
            plat_xm_play(nullptr, 0, 0);
            break;
        default:
            plat_xm_play(tune_b.data(), tune_b.size(), 1);
            plat_xm_play(tune_b.data(), tune_b.size(), 1);
            break;
        }
        // Now and then mix from this side too, against the device's own callback.
        if (i % 7 == 0)
            xm_mix_now(buffer, sizeof buffer);
        ASSERT_EQ(xm_is_playing(), i % 5 != 2) << "after switch " << i;
    }
    EXPECT_TRUE(sounds());
    plat_xm_play(nullptr, 0, 0);
    EXPECT_FALSE(sounds());
}

}  // namespace
