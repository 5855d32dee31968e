// The run's frame: ESC as a fresh press only, the quit flag, and the change-over.
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "intro/intro.hpp"
#include "music/tunes.hpp"

#include <gtest/gtest.h>

namespace {

class Run : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake_reset();
        quit_flag = 0;
        intro = {};
        start_up();
    }
};

}  // namespace

TEST(ReaderExitTest, OnlyAFreshEscPressEnds)
{
    fake_reset();
    quit_flag = 0;
    EXPECT_FALSE(reader_should_end());
    fake_press(KEY_ESC);
    EXPECT_TRUE(reader_should_end());   // 0x8001
    EXPECT_FALSE(reader_should_end());  // 0x8000: still held, already reported
    EXPECT_FALSE(reader_should_end());
    fake_release(KEY_ESC);
    EXPECT_FALSE(reader_should_end());
    fake_press(KEY_ESC);
    EXPECT_TRUE(reader_should_end());
    fake_release(KEY_ESC);
    quit_flag = 1;
    EXPECT_TRUE(reader_should_end());
    quit_flag = 0;
}

TEST_F(Run, NoDisplayExitsWithMinusOne)
{
    fake_reset();
    fake.display_ok = false;
    try {
        open_display();
        FAIL() << "open_display returned";
    } catch (const fake_exit& e) {
        EXPECT_EQ(e.status, -1);
    }
    EXPECT_TRUE(fake.xm_calls.empty());
    EXPECT_TRUE(fake.sid_calls.empty());
}

TEST_F(Run, EscThatEndedTheIntroDoesNotEndTheReader)
{
    long intro_frames = -1;
    fake.on_present = [&] {
        if (fake.presents == 2)
            fake_press(KEY_ESC);  // ends the intro, then stays held
        if (intro_frames < 0 && !fake.xm_calls.empty())
            intro_frames = fake.presents - 1;
        if (fake.presents == 12)
            fake_release(KEY_ESC);
        if (fake.presents == 15)
            fake_press(KEY_ESC);
    };
    EXPECT_EQ(run_magazine(), 0);
    EXPECT_EQ(intro_frames, 2);
    EXPECT_EQ(fake.presents, 15);
    // The change-over started tune 1 after stopping whatever played.
    ASSERT_GE(fake.xm_calls.size(), 2u);
    EXPECT_EQ(fake.xm_calls[0].module, nullptr);
    EXPECT_EQ(fake.xm_calls[1].module, sound.tunes[1].module);
    EXPECT_EQ(fake.xm_calls[1].mode, 1);
}

TEST_F(Run, QuitFlagEndsTheLoopBeforeTheNextFrame)
{
    fake.left_button = 1;  // leaves the intro at once
    fake.on_present = [] {
        if (fake.presents == 7)
            quit_flag = 1;
    };
    EXPECT_EQ(run_magazine(), 0);
    EXPECT_EQ(fake.presents, 7);
}

TEST_F(Run, ColourPhaseRisesByFourteenPerFrame)
{
    const int before = colour_phase;
    fake.left_button = 1;
    fake.on_present = [] {
        if (fake.presents == 10)
            quit_flag = 1;
    };
    run_magazine();
    EXPECT_EQ(colour_phase - before, 140);
}
