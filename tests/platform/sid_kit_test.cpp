// The SID player kit on SDL's dummy audio device: sub-tune numbering and call order.
#include "dummy_audio.hpp"
#include "assets/assets.hpp"
#include "platform/platform.hpp"
#include "platform/sdl_kit.hpp"
#include "tiny_tunes.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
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
    std::vector<int16_t> samples(SAMPLE_RATE);
    ASSERT_TRUE(sid_render_now(samples.data(), static_cast<int>(samples.size())));
    bool heard = false;
    for (int16_t s : samples)
        heard = heard || s != 0;
    EXPECT_TRUE(heard);
    plat_sid_stop();
}

// Level of each second of a 16-bit mono render (unused where the test below is skipped).
[[maybe_unused]] std::vector<double> second_levels(const int16_t* s, size_t count)
{
    std::vector<double> out;
    for (size_t at = 0; at + SAMPLE_RATE <= count; at += SAMPLE_RATE) {
        double sum = 0;
        for (size_t i = at; i < at + SAMPLE_RATE; ++i)
            sum += double(s[i]) * s[i];
        out.push_back(std::sqrt(sum / SAMPLE_RATE));
    }
    return out;
}

// The kit renders every song of the intro tune as the standalone player does: the same
// level second by second at the kit's output gain, within what the player's random start
// delay moves.
TEST_F(SidKit, PlaysEverySongOfTheIntroTuneLikeTheStandalonePlayer)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the standalone player runs on the build machine, not under Windows";
#else
    if (intro_sid.size < 4 || std::memcmp(intro_sid.data, "PSID", 4) != 0)
        GTEST_SKIP() << "intro tune not delivered yet";
    if (std::system("command -v sidplayfp >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "sidplayfp is not installed";
    char dir[] = "/tmp/sid_kit_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string sid = std::string(dir) + "/intro.sid";
    FILE* f = std::fopen(sid.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(intro_sid.data, 1, intro_sid.size, f);
    std::fclose(f);
    constexpr int seconds = 2;
    std::vector<std::vector<int16_t>> player(4, std::vector<int16_t>(seconds * SAMPLE_RATE));
    for (int song = 1; song <= 4; ++song) {
        const std::string wav = std::string(dir) + "/song.wav";
        const std::string cmd = "sidplayfp -q -o" + std::to_string(song) + " -t" + std::to_string(seconds) +
                                " -w" + wav + " " + sid + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        f = std::fopen(wav.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::fseek(f, 44, SEEK_SET);  // past the canonical header: 16-bit mono at 44,100 Hz
        const size_t got = std::fread(player[song - 1].data(), 2, player[song - 1].size(), f);
        std::fclose(f);
        std::remove(wav.c_str());
        ASSERT_EQ(got, player[song - 1].size());
    }
    std::remove(sid.c_str());
    rmdir(dir);

    for (int song = 1; song <= 4; ++song) {
        SCOPED_TRACE(song);
        std::vector<int16_t> kit(seconds * SAMPLE_RATE);
        plat_sid_play(intro_sid.data, intro_sid.size, song - 1);
        ASSERT_TRUE(sid_render_now(kit.data(), static_cast<int>(kit.size())));
        plat_sid_stop();
        const std::vector<double> a = second_levels(player[song - 1].data(), kit.size());
        const std::vector<double> b = second_levels(kit.data(), kit.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_GT(a[i], 300.0) << "second " << i << " is silent";
            EXPECT_NEAR(b[i], a[i] * sid_output_gain, 0.15 * a[i] * sid_output_gain) << "second " << i;
        }
    }
#endif
}

}  // namespace
