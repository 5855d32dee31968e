// The run's frame: ESC as a fresh press only, the quit flag, and the change-over.
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "intro/intro.hpp"
#include "music/tunes.hpp"

#include "reader/page_position.hpp"
#include "reader/mouse.hpp"
#include "reader/page_store.hpp"
#include "reader/reader_frame.hpp"
#include "reader/transitions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Run : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_up();
    }
};

}  // namespace

TEST(ReaderExitTest, OnlyAFreshEscPressEnds)
{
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
    quit_flag = true;
    EXPECT_TRUE(reader_should_end());
    quit_flag = false;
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
    int intro_frames = -1;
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
    plat_run_frames(magazine_frame);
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
            quit_flag = true;
    };
    plat_run_frames(magazine_frame);
    EXPECT_EQ(fake.presents, 7);
}

TEST(StartUp, OpensTheDisplayThenHidesThePointer)
{
    fake.wheel = 77;  // whatever the kit held before
    fake.wheel_step = 4;
    start_up();
    EXPECT_TRUE(fake.display_open);
    EXPECT_TRUE(fake.pointer_hidden);
    EXPECT_STREQ(magazine_title, "VELDRANE 23");
    // One wheel event is one step, counted from 0.
    EXPECT_EQ(fake.wheel_step, 1);
    EXPECT_EQ(fake.wheel, 0u);
    EXPECT_EQ(mouse.previous_wheel, 0u);
    EXPECT_TRUE(fake.sid_calls.empty()) << "no sound before the intro";
}

TEST_F(Run, ChangeOverWaitsFiftyMillisecondsAndEachReaderFrameOne)
{
    fake.left_button = 1;
    fake.on_present = [] {
        if (fake.presents == 10)
            quit_flag = true;
    };
    const int before = fake.sleeps_ms;
    plat_run_frames(magazine_frame);
    EXPECT_EQ(fake.sleeps_ms - before, 50 + 10);
}

TEST_F(Run, ColourPhaseRisesByFourteenPerFrame)
{
    const int before = colour_phase;
    fake.left_button = 1;
    fake.on_present = [] {
        if (fake.presents == 10)
            quit_flag = true;
    };
    plat_run_frames(magazine_frame);
    EXPECT_EQ(colour_phase - before, 140);
}

TEST_F(Run, MagazineFrameStepsThePhasesOneFrameAtATime)
{
    // Intro frames 1..3, ESC fresh on the third; reader frames follow until the quit flag.
    fake.on_present = [] {
        if (fake.presents == 3)
            fake_press(KEY_ESC);
        if (fake.presents == 8)
            quit_flag = true;
    };
    std::vector<int> presents_after_call;
    while (magazine_frame())
        presents_after_call.push_back(fake.presents);
    // One present per call; the call that ends the intro changes over and shows the first
    // reader frame (present 4).
    EXPECT_EQ(presents_after_call, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(fake.sid_calls, (std::vector<std::string>{"play", "resume", "stop"}));
    ASSERT_EQ(fake.xm_calls.size(), 2u);
    EXPECT_EQ(fake.xm_calls[1].module, sound.tunes[1].module);
    // Once ended, it stays ended and does nothing.
    EXPECT_FALSE(magazine_frame());
    EXPECT_EQ(fake.presents, 8);
}

TEST_F(Run, WheelTurnedDuringTheIntroDoesNotScrollTheFirstPage)
{
    fake.on_present = [] {
        if (fake.presents <= 3)
            fake_wheel(-2);  // toward the user: would move the page 6 lines down
        if (fake.presents == 4)
            fake.left_button = 1;
    };
    while (magazine_frame() && fake.presents < 6) {
    }
    EXPECT_EQ(position.top_line, 1);
    // A turn in the reader itself still scrolls.
    fake_wheel(-1);
    magazine_frame();
    EXPECT_EQ(position.top_line, 4);
}
