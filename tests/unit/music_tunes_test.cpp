// The tune table and the two sound operations, as the XM kit sees them.
#include "assets/assets.hpp"
#include "fake_platform.hpp"
#include "music/tunes.hpp"

#include <gtest/gtest.h>

namespace {

class Tunes : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake_reset();
        sound = {};
        set_tune_credits();
        set_tune_sizes();
    }
};

}  // namespace

TEST_F(Tunes, TableTakesEachByteCountFromItsEmbeddedModule)
{
    for (int n = 1; n <= 4; n++) {
        EXPECT_EQ(sound.tunes[n].module, tune_modules[n].data);
        EXPECT_EQ(sound.tunes[n].byte_count, tune_modules[n].size);
        EXPECT_GT(sound.tunes[n].byte_count, 0u);
        EXPECT_STRNE(sound.tunes[n].title, "");
    }
}

TEST_F(Tunes, EachTuneStartsItsOwnModule)
{
    for (int n = 1; n <= 4; n++) {
        fake.xm_calls.clear();
        play_tune(n);
        ASSERT_EQ(fake.xm_calls.size(), 2u) << n;
        EXPECT_EQ(fake.xm_calls[1].module, tune_modules[n].data) << n;
        EXPECT_EQ(fake.xm_calls[1].size, tune_modules[n].size) << n;
    }
}

TEST_F(Tunes, OutOfRangeTunesOnlyStop)
{
    for (int n : {0, 5, -1}) {
        fake.xm_calls.clear();
        play_tune(n);
        ASSERT_EQ(fake.xm_calls.size(), 1u) << n;
        EXPECT_EQ(fake.xm_calls[0].module, nullptr);
        EXPECT_EQ(fake.xm_calls[0].size, 0u);
        EXPECT_EQ(fake.xm_calls[0].mode, 0);
    }
}

TEST_F(Tunes, ChoosingTuneThreeStopsTuneOneFirst)
{
    play_tune(1);
    fake.xm_calls.clear();
    play_tune(3);
    ASSERT_EQ(fake.xm_calls.size(), 2u);
    EXPECT_EQ(fake.xm_calls[0].module, nullptr);
    EXPECT_EQ(fake.xm_calls[1].module, tune_modules[3].data);
    EXPECT_EQ(fake.xm_calls[1].size, tune_modules[3].size);
    EXPECT_EQ(fake.xm_calls[1].mode, 1);
    EXPECT_EQ(fake.xm_playing, tune_modules[3].data);
}

TEST_F(Tunes, StopMusicStopsOnly)
{
    play_tune(2);
    stop_music();
    EXPECT_EQ(fake.xm_playing, nullptr);
    EXPECT_EQ(fake.xm_calls.back().mode, 0);
}
