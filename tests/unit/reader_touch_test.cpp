// Swipes on the fake kit: the page follows the finger a line per 12 rows and glides on only
// when the finger was moving as it lifted; the bar, the ticker and the buttons' rows each take
// the swipe that begins on them.
#include "fake_platform.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/ticker.hpp"
#include "reader/touch.hpp"
#include "reader/transitions.hpp"
#include "program_state.hpp"

#include <gtest/gtest.h>

namespace {

class Touch : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.line_count = 278;  // last top line 245
        position = {100, 5};
        chapters.blinds = blinds_state::idle;
    }
    // The finger down at (x, y) for one reader frame.
    static void finger(int start_x, int start_y, int x, int y)
    {
        fake.swiping = true;
        fake.swipe_start[0] = start_x, fake.swipe_start[1] = start_y;
        fake.swipe_at[0] = x, fake.swipe_at[1] = y;
        touch_step();
    }
    static void lift()
    {
        fake.swiping = false;
        touch_step();
    }
    // Frames with no finger until the glide has stopped; how many it ran.
    static int glide_out()
    {
        int frames = 0;
        while (touch.glide_speed != 0 && frames < 1000) {
            touch_step();
            frames++;
        }
        return frames;
    }
};

}  // namespace

TEST_F(Touch, APageSwipeMovesALinePerTwelveRowsAndStopsWithTheFinger)
{
    const struct {
        int rise;  // rows the finger went up the screen
        int top_after;
    } cases[] = {{11, 100}, {12, 101}, {100, 108}, {-30, 98}, {-2000, 0}, {3000, 245}};
    for (const auto& c : cases) {
        reset_program_state();
        SetUp();
        for (int f = 0; f <= 10; f++)
            finger(400, 400, 400, 400 - c.rise * f / 10);
        // Held still before it lifts: nothing to glide on.
        for (int f = 0; f < GLIDE_SAMPLE_FRAMES; f++)
            finger(400, 400, 400, 400 - c.rise);
        lift();
        EXPECT_EQ(glide_out(), 0) << "rise " << c.rise;
        EXPECT_EQ(position.top_line, c.top_after) << "rise " << c.rise;
        EXPECT_EQ(position.scroll_offset, 5) << "a swipe keeps the offset";
    }
}

TEST_F(Touch, AFlickGlidesOnInItsDirectionSlowsAndStops)
{
    for (const int step : {20, -20}) {
        reset_program_state();
        SetUp();
        for (int f = 0; f <= 6; f++)
            finger(400, 300, 400, 300 - step * f);
        const int at_lift = position.top_line;
        EXPECT_EQ(at_lift, 100 + step * 6 / LINE_PIXELS);
        lift();
        const int frames = glide_out();
        EXPECT_GT(frames, 5);
        const int glided = position.top_line - at_lift;
        // 20 rows a frame kept at 14/16 a frame: about 8 frames' worth, 12 lines.
        EXPECT_EQ(glided, step > 0 ? 12 : -12) << "step " << step;
    }
}

TEST_F(Touch, AGlideStopsAtTheEndOfThePage)
{
    position = {243, 0};
    for (int f = 0; f <= 6; f++)
        finger(400, 500, 400, 500 - 20 * f);
    lift();
    EXPECT_LT(glide_out(), 20);
    EXPECT_EQ(position.top_line, 245);
}

TEST_F(Touch, ASwipeRightOfThePageMovesTheThumb)
{
    finger(790, 200, 790, 220);
    finger(790, 200, 790, 300);
    // The track: row 300 is (300 - 126) * 245 / 394 = 108.2 lines down.
    EXPECT_EQ(position.top_line, 108);
    EXPECT_EQ(position.scroll_offset, 0);
    lift();
    EXPECT_EQ(glide_out(), 0);
}

TEST_F(Touch, ASwipeAlongTheTickerSetsItsSpeedFromWhereItStood)
{
    const struct {
        int travel, speed;
    } cases[] = {{39, -1}, {40, 0}, {85, 1}, {-45, -2}, {1000, TICKER_MAX_SPEED}, {-1000, -TICKER_MAX_SPEED}};
    for (const auto& c : cases) {
        reset_program_state();
        SetUp();
        finger(300, 570, 300 + c.travel / 2, 570);
        finger(300, 570, 300 + c.travel, 571);
        EXPECT_EQ(ticker.speed, c.speed) << "travel " << c.travel;
        EXPECT_EQ(position.top_line, 100);
        lift();
    }
}

TEST_F(Touch, SwipesMoveNothingDuringBlindsOrFromTheButtons)
{
    chapters.blinds = blinds_state::closing;
    finger(400, 400, 400, 200);
    EXPECT_EQ(position.top_line, 100);
    // Still down once the blinds have opened on a chapter loaded meanwhile: nothing either.
    chapters.blinds = blinds_state::idle;
    position.top_line = 1;
    finger(400, 400, 400, 150);
    EXPECT_EQ(position.top_line, 1);
    lift();
    reset_program_state();
    SetUp();
    finger(150, 60, 150, 300);  // from a chapter button
    EXPECT_EQ(position.top_line, 100);
    EXPECT_EQ(ticker.speed, TICKER_START_SPEED);
}
