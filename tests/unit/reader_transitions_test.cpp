// Blinds between chapters.
#include "fake_platform.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/transitions.hpp"
#include "reader_fixtures.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace reader_test;

namespace {

// Checks the blinds that close over the page, let the new chapter load behind them and open again.
// start_transition() changes chapters.current_chapter at once, while page.shown_chapter follows
// only when the closing ends. A step paints the blinds at the extent it finds and then moves that
// extent by 8, so a test can set the state and extent by hand and look at a single step.
class Transitions : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_chapter(1);
        fill_screen(MARK);
    }
};

bool row_black(int row)
{
    for (int x = 24; x <= 752; x++)
        if (px(x, row) != 0)
            return false;
    return true;
}

bool row_untouched(int row, int from = 0, int to = 799)
{
    for (int x = from; x <= to; x++)
        if (px(x, row) != MARK)
            return false;
    return true;
}

}  // namespace

TEST_F(Transitions, ClosesInFortyNineStepsLoadsThenOpensInFortyNine)
{
    // Scrolled away from the top first, so that the reset to 1 and 1 made by the load can be seen.
    position.top_line = 40;
    position.scroll_offset = -5;
    start_transition(3);
    EXPECT_EQ(chapters.current_chapter, 3);
    EXPECT_EQ(chapters.blinds, blinds_state::closing);
    EXPECT_EQ(chapters.blind_extent, 1);

    std::vector<int> closing, opening;
    while (chapters.blinds == blinds_state::closing) {
        closing.push_back(chapters.blind_extent);
        EXPECT_EQ(page.shown_chapter, 1) << "loaded before the page was covered";
        step_transition();
    }
    EXPECT_EQ(page.shown_chapter, 3);
    EXPECT_EQ(position.top_line, 1);
    EXPECT_EQ(position.scroll_offset, 1);
    while (chapters.blinds == blinds_state::opening) {
        opening.push_back(chapters.blind_extent);
        step_transition();
    }
    // Closing starts at 1 and its 49th extent is 1 + 48 * 8 = 385; opening ends at 386 - 48 * 8 =
    // 2.
    ASSERT_EQ(closing.size(), 49u);
    EXPECT_EQ(closing.front(), 1);
    EXPECT_EQ(closing.back(), 385);
    ASSERT_EQ(opening.size(), 49u);
    EXPECT_EQ(opening.front(), 386);
    EXPECT_EQ(opening.back(), 2);
    EXPECT_EQ(chapters.blinds, blinds_state::idle);
}

TEST_F(Transitions, NoTransitionToTheCurrentChapterOrDuringOne)
{
    start_transition(1);
    EXPECT_EQ(chapters.blinds, blinds_state::idle);
    start_transition(4);
    step_transition();
    start_transition(7);
    EXPECT_EQ(chapters.current_chapter, 4);
    // 1 + 8 from the one step: the refused call did not put the extent back to 1.
    EXPECT_EQ(chapters.blind_extent, 9);
}

TEST_F(Transitions, BlindsCoverTheirRowsOnly)
{
    chapters.blinds = blinds_state::closing;
    chapters.blind_extent = 1;
    step_transition();
    EXPECT_TRUE(row_black(169));
    EXPECT_TRUE(row_black(556));
    for (int row = 0; row < 600; row++) {
        if (row != 169 && row != 556) {
            ASSERT_TRUE(row_untouched(row)) << "row " << row;
        }
    }
    EXPECT_EQ(px(23, 169), MARK);
    EXPECT_EQ(px(753, 169), MARK);

    // Wipes the two rows painted above, which would otherwise already pass as black below.
    fill_screen(MARK);
    chapters.blinds = blinds_state::opening;
    chapters.blind_extent = 386;
    step_transition();
    for (int row = 169; row <= 556; row++) {
        ASSERT_TRUE(row_black(row)) << "row " << row;
        ASSERT_EQ(px(23, row), MARK);
        ASSERT_EQ(px(753, row), MARK);
    }
    EXPECT_TRUE(row_untouched(168));
    EXPECT_TRUE(row_untouched(557));
}
