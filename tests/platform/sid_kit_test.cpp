// The SID player kit on SDL's dummy audio device: sub-tune numbering and call order.
#include "dummy_audio.hpp"
#include "assets/assets.hpp"
#include "platform/platform.hpp"
#include "platform/sdl_kit.hpp"
#include "tiny_tunes.hpp"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

const std::vector<uint8_t> four_songs = tiny::psid_tune(4, 3);

class SidKit : public ::testing::Test {
protected:
    // Some audio drivers (the dummy one among them) open one output device at a time, and
    // the XM tests leave theirs open; the program itself never holds both at once.
    void SetUp() override { xm_shutdown(); }
    void TearDown() override { plat_sid_stop(); }
};

// What the init routine left in $D418: $10 | the sub-tune it received in A.
int init_mark()
{
    uint8_t regs[32] = {};
    if (!sid_registers(regs))
        return -1;
    return regs[0x18];
}

TEST_F(SidKit, InitReceivesTheZeroBasedSubtune)
{
    std::vector<int16_t> samples(4410);
    for (int subtune = 0; subtune < 4; ++subtune) {
        SCOPED_TRACE(subtune);
        plat_sid_play(four_songs.data(), four_songs.size(), subtune);
        EXPECT_EQ(sid_current_song(), subtune + 1);
        // The engine runs the init routine with its first samples.
        ASSERT_TRUE(sid_render_now(samples.data(), static_cast<int>(samples.size())));
        EXPECT_EQ(init_mark(), 0x10 | subtune);
        plat_sid_stop();
    }
}

TEST_F(SidKit, ResumedOutputRunsTheTuneOnTheAudioCallback)
{
    plat_sid_play(four_songs.data(), four_songs.size(), 2);
    plat_sid_resume();
    // Wait for the device's own thread to have rendered the init; no speed is asserted.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (init_mark() != 0x12 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(init_mark(), 0x12);
    plat_sid_stop();
    EXPECT_EQ(sid_current_song(), 0);
}

TEST_F(SidKit, ToleratesCallsInAnyOrder)
{
    plat_sid_stop();
    plat_sid_stop();
    plat_sid_resume();
    EXPECT_EQ(sid_current_song(), 0);

    plat_sid_play(four_songs.data(), four_songs.size(), 1);
    plat_sid_play(four_songs.data(), four_songs.size(), 3);
    EXPECT_EQ(sid_current_song(), 4);
    plat_sid_resume();
    plat_sid_resume();
    plat_sid_stop();
    plat_sid_resume();
    plat_sid_stop();
    EXPECT_EQ(sid_current_song(), 0);
}

TEST_F(SidKit, UnreadableTuneLoadsNothing)
{
    std::vector<uint8_t> renamed = four_songs;
    std::memcpy(renamed.data(), "XXXX", 4);
    const std::vector<uint8_t>& not_psid = renamed;
    const std::vector<uint8_t> cut(four_songs.begin(), four_songs.begin() + 40);
    for (const auto* bad : {&not_psid, &cut}) {
        plat_sid_play(four_songs.data(), four_songs.size(), 0);
        plat_sid_play(bad->data(), bad->size(), 0);
        EXPECT_EQ(sid_current_song(), 0);
        plat_sid_resume();
        plat_sid_stop();
    }
    plat_sid_play(nullptr, 0, 2);
    EXPECT_EQ(sid_current_song(), 0);
}

TEST_F(SidKit, TheIntroTuneStartsOnItsThirdSong)
{
    if (intro_sid.size < 4 || std::memcmp(intro_sid.data, "PSID", 4) != 0)
        GTEST_SKIP() << "intro tune not delivered yet";
    plat_sid_play(intro_sid.data, intro_sid.size, 2);
    EXPECT_EQ(sid_current_song(), 3);
    std::vector<int16_t> samples(44100);
    ASSERT_TRUE(sid_render_now(samples.data(), static_cast<int>(samples.size())));
    bool heard = false;
    for (int16_t s : samples)
        heard = heard || s != 0;
    EXPECT_TRUE(heard);
    plat_sid_stop();
}

}  // namespace
