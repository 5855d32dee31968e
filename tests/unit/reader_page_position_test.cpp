// The page position's rules where they turn: a line traded only past 12 pixels, the clamps
// at the first and the last top line and what they do to the offset.
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using pos = std::pair<int, int>;  // top line, scroll offset

class PagePosition : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.line_count = 278;  // last top line 245
    }
    static pos now() { return {position.top_line, position.scroll_offset}; }
};

}  // namespace

TEST_F(PagePosition, ALineIsTradedOnlyOnceTheOffsetPassesTwelve)
{
    position = {100, 0};
    std::vector<pos> up;
    for (int f = 0; f < 5; f++) {
        scroll_toward_start();
        up.push_back(now());
    }
    EXPECT_EQ(up, (std::vector<pos>{{100, 3}, {100, 6}, {100, 9}, {100, 12}, {99, 3}}));
    position = {100, 0};
    std::vector<pos> down;
    for (int f = 0; f < 5; f++) {
        scroll_toward_end();
        down.push_back(now());
    }
    EXPECT_EQ(down, (std::vector<pos>{{100, -3}, {100, -6}, {100, -9}, {100, -12}, {101, -3}}));
}

TEST_F(PagePosition, DragClampsOnlyBeyondTheEndsAndThenZeroesTheOffset)
{
    const struct {
        int top, distance;  // distance: pointer above its anchor, in pixels
        pos after;
    } cases[] = {
        {2, 100, {0, 5}},     // lands exactly on the first line: no clamp
        {1, 100, {0, 0}},     // one beyond: clamped
        {243, -100, {245, 5}},
        {244, -100, {245, 0}},
        {100, 125, {98, 5}},  // 2.5 rounds to 2
        {100, 175, {96, 5}},  // 3.5 rounds to 4
    };
    for (const auto& c : cases) {
        position = {c.top, 5};
        drag_page(c.distance);
        EXPECT_EQ(now(), c.after) << "from " << c.top << " by " << c.distance;
    }
}

TEST_F(PagePosition, ANewChapterAndAShortPage)
{
    position = {77, -9};
    reset_page_position();
    EXPECT_EQ(now(), pos(1, 1));
    hold_short_page();
    EXPECT_EQ(now(), pos(1, 1)) << "a page that scrolls is left alone";
    page.line_count = 33;
    hold_short_page();
    EXPECT_EQ(now(), pos(0, 0));
}
