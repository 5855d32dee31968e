// UP/DOWN scrolling and the scroll-bar thumb.
#include "fake_platform.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/scrolling.hpp"
#include "reader/transitions.hpp"
#include "reader_fixtures.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace reader_test;

namespace {

// Checks how held UP and DOWN keys move the page and where the scroll-bar thumb is drawn for a
// given top line. Each test starts on a page of a set length with the screen painted MARK. Key
// tests run the handler once per hold() and compare the position it leaves; thumb tests set
// position.top_line themselves and read pixels back.
class Scrolling : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_chapter(1);
        fill_screen(MARK);
        // Has to follow load_chapter(), which sets its own count. With 278 lines the last top line
        // is 278 - 33 = 245.
        page.line_count = 278;
        position.top_line = 1;
        position.scroll_offset = 1;
    }
    // One frame with `key` held; returns (top line, offset) after it.
    std::pair<int, int> hold(plat_key key)
    {
        fake_press(key);
        handle_scroll_keys();
        return {position.top_line, position.scroll_offset};
    }
};

using pos = std::pair<int, int>;

bool row_untouched(int row)
{
    for (int x = 0; x < SCREEN_W; x++)
        if (px(x, row) != MARK)
            return false;
    return true;
}

}  // namespace

TEST_F(Scrolling, UpFromAFreshPageStopsAtTheTop)
{
    // Each frame adds 3 to the offset. 10 + 3 = 13 passes 12, so 12 is taken off and the top line
    // drops to 0, where the offset rests at 1.
    const std::vector<pos> expected = {{1, 4}, {1, 7}, {1, 10}, {0, 1}, {0, 1}, {0, 1}};
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(hold(KEY_UP), expected[i]) << "frame " << i + 1;
}

TEST_F(Scrolling, DownFromAFreshPage)
{
    // -11 - 3 = -14 passes -12, so 12 is added back and the top line becomes 2.
    const std::vector<pos> expected = {{1, -2}, {1, -5}, {1, -8}, {1, -11}, {2, -2}, {2, -5}};
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(hold(KEY_DOWN), expected[i]) << "frame " << i + 1;
}

TEST_F(Scrolling, DownStopsAtTheLastTopLine)
{
    position.top_line = 245;
    position.scroll_offset = 4;
    EXPECT_EQ(hold(KEY_DOWN), pos(245, 4));

    page.line_count = 34;
    position.top_line = 1;
    position.scroll_offset = 1;
    EXPECT_EQ(hold(KEY_DOWN), pos(1, 1));
}

TEST_F(Scrolling, KeysRestDuringATransitionAndBothHeldCancel)
{
    chapters.blinds = blinds_state::opening;
    EXPECT_EQ(hold(KEY_UP), pos(1, 1));
    EXPECT_EQ(hold(KEY_DOWN), pos(1, 1));
    chapters.blinds = blinds_state::idle;
    fake_press(KEY_UP);
    EXPECT_EQ(hold(KEY_DOWN), pos(1, 1));  // +3 then -3 in the same frame
    fake_release(KEY_UP);
    fake_release(KEY_DOWN);
    handle_scroll_keys();
    EXPECT_EQ(pos(position.top_line, position.scroll_offset), pos(1, 1));
}

TEST_F(Scrolling, ThumbFollowsTheTopLine)
{
    fill_screen(0);
    // Over black only the thumb's own share remains: 70 * 250 / 256 = 68, and 27 for the other
    // two.
    const uint32_t thumb = pack_rgb(70 * 250 / 256, 70 * 100 / 256, 70 * 100 / 256);
    const struct {
        int top_line, top_row;
    } cases[] = {{0, 126}, {1, 128}, {245, 520}};
    for (const auto& c : cases) {
        fill_screen(0);
        position.top_line = c.top_line;
        draw_scroll_thumb();
        EXPECT_EQ(px(765, c.top_row - 1), 0u) << "top line " << c.top_line;
        EXPECT_EQ(px(765, c.top_row), thumb) << "top line " << c.top_line;
        EXPECT_EQ(px(778, c.top_row + 30), thumb) << "top line " << c.top_line;
        EXPECT_EQ(px(779, c.top_row + 30), 0u) << "top line " << c.top_line;
        EXPECT_EQ(px(778, c.top_row + 31), 0u) << "top line " << c.top_line;
    }
}

TEST_F(Scrolling, ThumbIsItsColourAtSeventyOverAnyPicture)
{
    position.top_line = 100;  // top row 126 + 161
    pattern_screen();
    draw_scroll_thumb();
    EXPECT_EQ(box_errors({765, 287, 13, 30}, 70, 250, 100, 100), 0);
}

TEST_F(Scrolling, NoThumbOnAShortPage)
{
    page.line_count = 33;
    position.top_line = 0;
    draw_scroll_thumb();
    for (int row = 0; row < 600; row++)
        ASSERT_TRUE(row_untouched(row)) << "row " << row;
}
