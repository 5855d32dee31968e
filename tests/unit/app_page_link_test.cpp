// The page around the program: told the chapter, tune and sound switch once per change, asked
// for the chapter to open on after the intro and for chapters its reader turns to.
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "intro/intro.hpp"
#include "music/tunes.hpp"
#include "reader/page_store.hpp"
#include "reader/run_state.hpp"
#include "reader/transitions.hpp"
#include "program_state.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using reading = std::array<int, 3>;

class PageLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A reading is {chapter, tune, mute}, so tune 1 with the sound on gives the {x, 1, 0} that
        // the tests expect first.
        sound.current_tune = 1;
        sound.mute = false;
        start_up();
    }

    // The left button leaves the intro on the first frame; then `frames` reader frames.
    void read_frames(int frames)
    {
        fake.left_button = 1;
        magazine_frame();
        fake.left_button = 0;
        // Counts from 1 because the call that leaves the intro already shows the first reader
        // frame: read_frames(2) makes two calls, not three.
        for (int i = 1; i < frames; i++)
            magazine_frame();
    }

    void frames_until_still()
    {
        // A full close and open takes 98 steps, so 400 frames is only a bound that turns stuck
        // blinds into a failure instead of an endless loop. Blinds already idle run no frame.
        for (int i = 0; i < 400 && chapters.blinds != blinds_state::idle; i++)
            magazine_frame();
        ASSERT_EQ(chapters.blinds, blinds_state::idle);
    }
};

TEST_F(PageLink, TellsTheFirstReadingOnceAndNothingDuringTheIntro)
{
    magazine_frame();
    magazine_frame();
    EXPECT_TRUE(fake.readings.empty()) << "the intro is not reading";
    read_frames(20);
    EXPECT_EQ(fake.readings, (std::vector<reading>{{1, 1, 0}}));
}

TEST_F(PageLink, OpensOnTheStartChapterAfterTheIntroWithoutBlinds)
{
    fake.start_chapter = 5;
    magazine_frame();
    EXPECT_EQ(page.shown_chapter, 1) << "the intro runs first";
    read_frames(1);
    EXPECT_EQ(chapters.current_chapter, 5);
    EXPECT_EQ(page.shown_chapter, 5);
    // One reader frame has run; a transition started in it would still be closing.
    EXPECT_EQ(chapters.blinds, blinds_state::idle);
    EXPECT_EQ(fake.readings, (std::vector<reading>{{5, 1, 0}}));
}

TEST_F(PageLink, StartChaptersThatAreNoChapterOpenTheFirst)
{
    for (const int asked : {0, -1, 14, 1000}) {
        // The intro is left once per run, so each value needs fresh state and its own start_up.
        reset_program_state();
        SetUp();
        fake.start_chapter = asked;
        read_frames(2);
        EXPECT_EQ(page.shown_chapter, 1) << asked;
        EXPECT_EQ(fake.readings, (std::vector<reading>{{1, 1, 0}})) << asked;
    }
}

TEST_F(PageLink, AskedChapterRunsTheBlindsAndWaitsForRunningOnes)
{
    read_frames(2);
    fake.chapter_requests = {7};
    magazine_frame();
    EXPECT_EQ(chapters.current_chapter, 7);
    EXPECT_EQ(chapters.blinds, blinds_state::closing);
    // Asked again while the blinds run: taken after they open.
    fake.chapter_requests = {0, 14, 9};
    for (int i = 0; i < 3; i++)
        magazine_frame();
    EXPECT_EQ(chapters.current_chapter, 7);
    frames_until_still();
    // Idle blinds alone do not take the request; it needs one more frame. That single frame lands
    // on 9, so 0 and 14 neither turn the page nor cost a frame here, and neither shows up in the
    // readings.
    magazine_frame();
    EXPECT_EQ(chapters.current_chapter, 9);
    frames_until_still();
    EXPECT_EQ(page.shown_chapter, 9);
    EXPECT_EQ(fake.readings, (std::vector<reading>{{1, 1, 0}, {7, 1, 0}, {9, 1, 0}}));
}

TEST_F(PageLink, TellsTuneAndSoundSwitchChanges)
{
    read_frames(2);
    choose_tune(3);
    magazine_frame();
    // A second frame with nothing changed, which must not add another {1, 3, 0}.
    magazine_frame();
    switch_sound();
    magazine_frame();
    switch_sound();
    magazine_frame();
    EXPECT_EQ(fake.readings, (std::vector<reading>{{1, 1, 0}, {1, 3, 0}, {1, 3, 1}, {1, 3, 0}}));
}

}  // namespace
