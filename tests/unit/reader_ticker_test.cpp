// The news ticker: stepping, wrapping, colour codes, hidden triples and the speed keys.
#include "assets/content.hpp"
#include "fake_platform.hpp"
#include "reader/ticker.hpp"
#include "reader_fixtures.hpp"
#include "program_state.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace reader_test;

namespace {

// Checks how the ticker moves its text across the band, how codes such as {R} colour it and how
// LEFT and RIGHT change its speed. Places in the text count from 1, and pixel_offset shifts the
// character at window_start by 0 to 8 columns; a negative speed carries the text to the left. In
// the shared ticker state, draw_colour follows the codes as a line is drawn, while start_colour
// takes the colour of a code that the window's start passes. Tests set this state directly, run a
// step and read state or pixels back.
class Ticker : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_test_font();
        fill_screen(MARK);
    }
    void frame()
    {
        fill_screen(MARK);
        step_ticker();
    }
};

constexpr int ROW = 569;

// The variant whose full ink a pixel shows, 0 when none.
int variant_at(int x, int y)
{
    for (int v = 1; v <= 8; v++)
        if (px(x, y) == ink(v))
            return v;
    return 0;
}

}  // namespace

TEST_F(Ticker, StartsEmptyBehindItsLeadingSpaces)
{
    build_ticker_text();
    // 101 cells of 8 columns make 808, more than the screen's 800, so the news itself begins
    // beyond the right edge.
    std::string expected(101, ' ');
    for (const char* piece : news_pieces)
        expected += piece;
    EXPECT_EQ(ticker.text, expected);
    frame();
    for (int x = 0; x < 800; x++)
        ASSERT_EQ(px(x, ROW + 5), MARK) << "column " << x;
    EXPECT_EQ(ticker.window_start, 1);
    EXPECT_EQ(ticker.pixel_offset, 7);
}

TEST_F(Ticker, OffsetsAtTopSpeedToTheLeft)
{
    ticker.text = std::string(200, 'x');
    ticker.window_start = 10;
    ticker.pixel_offset = 7;
    ticker.speed = -5;
    // Each step takes 5 off the offset; below 0 it gains 8 and the window moves on one character:
    // 7 - 5 = 2, then 2 - 5 + 8 = 5 with the start at 11. An offset of exactly 0 does not move the
    // window yet.
    const std::vector<int> offsets = {2, 5, 0, 3, 6, 1, 4, 7};
    std::vector<int> drawn, starts;
    for (size_t i = 0; i < offsets.size(); i++) {
        step_ticker();
        drawn.push_back(ticker.pixel_offset);
        starts.push_back(ticker.window_start);
    }
    EXPECT_EQ(drawn, offsets);
    EXPECT_EQ(starts, (std::vector<int>{10, 11, 11, 12, 13, 13, 14, 15}));
}

TEST_F(Ticker, WrapsAtBothEnds)
{
    ticker.text = "abc";
    ticker.window_start = 3;
    ticker.pixel_offset = 0;
    ticker.speed = -1;
    step_ticker();
    EXPECT_EQ(ticker.window_start, 0);  // one empty step
    step_ticker();
    EXPECT_EQ(ticker.window_start, 0);
    // With the step above these make eight, one whole cell at a pixel a step, before the first
    // character leads the window.
    for (int f = 0; f < 7; f++)
        step_ticker();
    EXPECT_EQ(ticker.window_start, 1);

    ticker.speed = 1;
    // 8 + 1 = 9 passes 8, so the offset becomes 1 and the start goes from 1 straight to 3, the
    // last character, without stopping at 0.
    ticker.pixel_offset = 8;
    step_ticker();
    EXPECT_EQ(ticker.window_start, 3);
    EXPECT_EQ(ticker.pixel_offset, 1);
}

TEST_F(Ticker, SpeedZeroStandsStill)
{
    ticker.text = std::string(50, 'x');
    ticker.window_start = 5;
    ticker.pixel_offset = 3;
    ticker.speed = 0;
    for (int f = 0; f < 20; f++)
        step_ticker();
    EXPECT_EQ(ticker.window_start, 5);
    EXPECT_EQ(ticker.pixel_offset, 3);
}

TEST_F(Ticker, CodesColourWhatFollowsAndTriplesAreHidden)
{
    ticker.draw_colour = 3;
    // A triple with an unknown letter is hidden but leaves the colour alone, {R} changes it to 2,
    // and a brace that is not closed two places on is plain text.
    draw_ticker_line(100, ROW, "A{x}B{R}C{BC", 24, 753, 0, 600);
    // A at 100, "{x}" hidden (24 px), B at 132 still green, "{R}" hidden, C red at 164,
    // the lone "{" drawn at 172.
    EXPECT_EQ(read_cells(100, ROW, 1, 8, ink(3)), "A");
    for (int x = 109; x < 132; x++)
        ASSERT_EQ(px(x, ROW + 5), MARK) << "column " << x;
    EXPECT_EQ(read_cells(132, ROW, 1, 8, ink(3)), "B");
    for (int x = 141; x < 164; x++)
        ASSERT_EQ(px(x, ROW + 5), MARK) << "column " << x;
    EXPECT_EQ(read_cells(164, ROW, 3, 8, ink(2)), "C{B");
    EXPECT_EQ(ticker.draw_colour, 2);
}

TEST_F(Ticker, CodeInTheLastThreePlacesIsNotApplied)
{
    ticker.draw_colour = 1;
    draw_ticker_line(100, ROW, "AB{G}", 24, 753, 0, 600);
    EXPECT_EQ(ticker.draw_colour, 1);
    // One character after the code is enough to make it count, as it no longer fills the last
    // three places.
    draw_ticker_line(100, ROW, "AB{G}C", 24, 753, 0, 600);
    EXPECT_EQ(ticker.draw_colour, 3);
}

TEST_F(Ticker, CodesBelow32DrawAsSpacesAndTheLineIsClipped)
{
    // The literal is split because A and B are hex digits and would otherwise be read as part of
    // the escape before them.
    draw_ticker_line(20, ROW, std::string("\x01" "AB", 3), 24, 753, 0, 600);
    // The control code's blank cell at 20..28, cut at the clip's left edge.
    EXPECT_EQ(px(23, ROW + 5), MARK);
    EXPECT_EQ(px(24, ROW + 5), 0u);
    EXPECT_EQ(read_cells(28, ROW, 2, 8, ink(1)), "AB");
    fill_screen(MARK);
    draw_ticker_line(748, ROW, "M", 24, 753, 0, 600);
    EXPECT_EQ(px(753, ROW + 5), ink(1));
    EXPECT_EQ(px(754, ROW + 5), MARK);
}

TEST_F(Ticker, TheBandShowsColumns24To753)
{
    ticker.text = std::string(300, 'M');
    for (int offset = 0; offset <= 8; offset++) {
        ticker.window_start = 1;
        ticker.pixel_offset = offset;
        // Speed 0 keeps the step from changing the offset under test.
        ticker.speed = 0;
        frame();
        EXPECT_EQ(px(23, ROW + 5), MARK) << "offset " << offset;
        EXPECT_NE(px(24, ROW + 5), MARK) << "offset " << offset;
        EXPECT_NE(px(753, ROW + 5), MARK) << "offset " << offset;
        EXPECT_EQ(px(754, ROW + 5), MARK) << "offset " << offset;
        EXPECT_NE(px(400, ROW), MARK) << "offset " << offset;
        EXPECT_NE(px(400, ROW + 11), MARK) << "offset " << offset;
        EXPECT_EQ(px(400, ROW - 1), MARK) << "offset " << offset;
        EXPECT_EQ(px(400, ROW + 12), MARK) << "offset " << offset;
    }
}

TEST_F(Ticker, ACodeThatEndsTheTextStillColoursWhatComesAfterTheWrap)
{
    ticker.text = "ABCDE{Y}";
    ticker.window_start = 6;
    ticker.pixel_offset = 0;
    ticker.speed = -1;
    // Drawing does not apply a code in the last three places, so the step has to pick up the
    // colour itself as the start moves from the brace at 6 to 7.
    step_ticker();
    EXPECT_EQ(ticker.start_colour, 6);
    EXPECT_EQ(ticker.window_start, 7);
}

TEST_F(Ticker, ColourOfACodeLeavingOnTheLeftIsHandedOn)
{
    ticker.text = "{G}ABCDEFGH";
    ticker.window_start = 1;
    ticker.pixel_offset = 0;
    ticker.speed = -1;
    step_ticker();
    EXPECT_EQ(ticker.start_colour, 3);
    EXPECT_EQ(ticker.window_start, 2);
    // "G}ABC..." from x 7: no code in the window, A at 23 still green.
    frame();
    EXPECT_EQ(variant_at(24, ROW + 5), 3);
    EXPECT_EQ(read_cells(31, ROW, 2, 8, ink(3)), "BC");
}

TEST_F(Ticker, ReversingOverACodeGivesItsColourToTheLeft)
{
    ticker.text = "WXYZ{R}ABC";
    ticker.window_start = 5;  // the code
    ticker.pixel_offset = 8;
    ticker.speed = 1;
    step_ticker();
    EXPECT_EQ(ticker.start_colour, 2);
    EXPECT_EQ(ticker.window_start, 4);
    while (ticker.window_start != 1)
        step_ticker();
    // From window start 1: W at the offset, then X, Y, Z, then the code; Z lies inside the clip.
    const int x = ticker.pixel_offset;
    // The step draws at the offset it finds and moves afterwards, which is why x is read before
    // this call.
    frame();
    EXPECT_EQ(read_cells(x + 24, ROW, 1, 8, ink(2)), "Z") << "offset " << x;
}

namespace {

class SpeedKeys : public Ticker {
protected:
    void set_keys(bool left, bool right)
    {
        // Both keys are set before the single handler call, so it meets them in the same frame.
        left ? fake_press(KEY_LEFT) : fake_release(KEY_LEFT);
        right ? fake_press(KEY_RIGHT) : fake_release(KEY_RIGHT);
        handle_speed_keys();
    }
};

}  // namespace

TEST_F(SpeedKeys, OnePressOneStepClampedAtFive)
{
    std::vector<int> speeds;
    for (int i = 0; i < 7; i++) {
        set_keys(false, true);
        set_keys(false, true);  // still held: counted once
        speeds.push_back(ticker.speed);
        set_keys(false, false);
    }
    EXPECT_EQ(speeds, (std::vector<int>{0, 1, 2, 3, 4, 5, 5}));
    ticker.speed = -5;
    set_keys(true, false);
    EXPECT_EQ(ticker.speed, -5);
    set_keys(false, false);
    ticker.speed = 0;
    for (int f = 0; f < 30; f++)
        set_keys(true, false);
    EXPECT_EQ(ticker.speed, -1);
}

// Every step queries its key, so the first query of a frame eats a went-down bit: a tap
// that is over before the frame (word 0x0001) is not counted, a key still down is.
TEST_F(SpeedKeys, ATapOverBeforeTheFrameIsNotCounted)
{
    for (const plat_key key : {KEY_LEFT, KEY_RIGHT}) {
        reset_program_state();
        fake_press(key);
        fake_release(key);
        handle_speed_keys();
        EXPECT_EQ(ticker.speed, -1) << "key " << key;
        EXPECT_EQ(ticker.speed_latch, speed_key::none);
    }
    fake_press(KEY_RIGHT);
    handle_speed_keys();
    EXPECT_EQ(ticker.speed, 0);
}

TEST_F(SpeedKeys, BothHeldKeepTheSpeedExceptAtMinusFive)
{
    const struct {
        // The results follow from LEFT being counted before RIGHT: 5 goes to 4 and back to 5, but
        // at -5 LEFT is clamped and RIGHT alone counts, giving -4. From there -4 goes to -5 and
        // back on each further frame.
        int from, to;
    } cases[] = {{-5, -4}, {-4, -4}, {-1, -1}, {0, 0}, {4, 4}, {5, 5}};
    for (const auto& c : cases) {
        reset_program_state();
        ticker.speed = c.from;
        for (int f = 0; f < 5; f++)
            set_keys(true, true);
        EXPECT_EQ(ticker.speed, c.to) << "from " << c.from;
        set_keys(false, false);
    }
}
