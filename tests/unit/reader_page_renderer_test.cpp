// The page renderer: where lines land for a scroll position, rules and their row test, cuts.
#include "app/app.hpp"
#include "reader/page_renderer.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader_fixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace reader_test;

namespace {

// Puts short texts and rule tags on a made-up page, renders it at a chosen scroll position and
// reads single pixels back. A test calls set_line() and then render(), which writes the global
// position before it calls render_page(). Pixels the renderer must not touch are recognised by
// still being MARK, so tests that render different content in turn repaint the screen first. The
// expected rows follow from one layout: lines are 12 pixels apart, counted from y 157.
constexpr int CH = 5;  // the fixture page plays chapter 5

class PageRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_test_font();
        fill_screen(MARK);
        for (const char*& line : page.lines)
            line = "";
        for (auto& row : line_colours)
            row[CH] = 1;
        for (auto& row : line_rules)
            row[CH] = 0;
        page.shown_chapter = CH;
        page.line_count = 100;
    }
    void set_line(int i, const char* text, int colour = 1)
    {
        page.lines[i] = text;
        line_colours[i][CH] = colour;
        line_rules[i][CH] = 0;
    }
    // A rule line as the page store leaves it: the tag's text and its rule number.
    void set_rule(int i, int rule)
    {
        page.lines[i] = RULE_TAGS[rule];
        line_rules[i][CH] = rule;
    }
    void render(int top_line, int offset)
    {
        position.top_line = top_line;
        position.scroll_offset = offset;
        render_page(top_line);
    }
};

}  // namespace

TEST_F(PageRenderer, FreshPageShowsOnlyTheLastRowOfLineOne)
{
    set_line(1, "M", 2);
    set_line(2, "M", 3);
    render(1, 1);
    // Line 1 sits at y 158: only its cell row 169 is inside the window.
    EXPECT_EQ(px(29, 168), MARK);
    EXPECT_EQ(px(29, 169), ink(2));
    EXPECT_EQ(read_cells(29, 170, 1, 9, ink(3)), "M");
    EXPECT_EQ(px(29, 181), ink(3));
    EXPECT_EQ(px(29, 182), MARK);
}

TEST_F(PageRenderer, UnscrolledShortPageStartsWithLineOneAtTheTop)
{
    set_line(0, "M", 2);  // visited at y 157, entirely above the window
    set_line(1, "M", 3);
    render(0, 0);
    for (int y = 150; y < 169; y++)
        EXPECT_EQ(px(29, y), MARK) << "row " << y;
    EXPECT_EQ(read_cells(29, 169, 1, 9, ink(3)), "M");
}

TEST_F(PageRenderer, TheWalkStopsAtTheLineCount)
{
    page.line_count = 21;
    set_line(20, "M");
    set_line(21, "<END>");
    set_line(22, "M");
    render(0, 0);
    EXPECT_EQ(read_cells(29, 157 + 20 * 12, 1, 9, ink(1)), "M");
    for (int y = 157 + 21 * 12; y < 556; y++)
        ASSERT_EQ(px(29, y), MARK) << "row " << y;
}

TEST_F(PageRenderer, TextIsCutAtTheWindowsRightEdge)
{
    // Characters are 9 pixels wide from x 29, so the 81st starts at 749 and only its first four
    // columns fit. The string is a local that stays alive until the end of the test.
    const std::string long_line(82, 'M');
    set_line(3, long_line.c_str());
    render(0, 0);
    const int y = 157 + 3 * 12 + 5;
    EXPECT_EQ(px(752, y), ink(1));
    EXPECT_EQ(px(753, y), MARK);
    EXPECT_EQ(px(28, y), MARK);
}

TEST_F(PageRenderer, SingleRowRuleOnTheWindowsTopEdgeIsNotDrawnButTextIs)
{
    // Offset -6 puts line 1 at y 163; its rule row 169 fails the strict row test.
    set_rule(1, 1);
    render(0, -6);
    for (int x = 24; x <= 752; x++)
        ASSERT_EQ(px(x, 169), MARK) << "column " << x;

    fill_screen(MARK);
    set_line(1, "M");
    render(0, -6);
    EXPECT_EQ(px(29, 169), ink(1));
    EXPECT_EQ(px(29, 174), ink(1));

    // One line lower the rule row is 181: drawn across 25..751 only.
    fill_screen(MARK);
    set_rule(2, 1);
    render(0, -6);
    EXPECT_EQ(px(24, 181), MARK);
    EXPECT_EQ(px(25, 181), pack_rgb(255, 255, 255));
    EXPECT_EQ(px(751, 181), pack_rgb(255, 255, 255));
    EXPECT_EQ(px(752, 181), MARK);
    EXPECT_EQ(px(400, 180), MARK);
    EXPECT_EQ(px(400, 182), MARK);
}

TEST_F(PageRenderer, BarAtTheWindowsBottomIsCutRowByRow)
{
    // Top line 0 and offset 6 put line 32 at y 547: rows 550..556, of which 550..554 pass.
    set_rule(32, 13);
    render(0, 6);
    const struct {
        int row;
        uint32_t colour;
    } rows[] = {
        {549, MARK}, {550, pack_rgb(50, 50, 50)}, {551, pack_rgb(100, 100, 100)},
        {552, pack_rgb(150, 150, 150)}, {553, pack_rgb(200, 200, 200)}, {554, pack_rgb(150, 150, 150)},
        {555, MARK}, {556, MARK},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(px(25, r.row), r.colour) << "row " << r.row;
        EXPECT_EQ(px(751, r.row), r.colour) << "row " << r.row;
        EXPECT_EQ(px(24, r.row), MARK) << "row " << r.row;
    }
}

TEST_F(PageRenderer, BarsTakeTheirTagsTint)
{
    const struct {
        int rule;
        uint32_t middle;  // the 200 row
    } bars[] = {
        {7, pack_rgb(200, 0, 0)},     {8, pack_rgb(0, 200, 0)},   {9, pack_rgb(0, 0, 200)},
        {10, pack_rgb(200, 200, 0)},  {11, pack_rgb(200, 0, 200)}, {12, pack_rgb(0, 200, 200)},
        {13, pack_rgb(200, 200, 200)},
    };
    for (const auto& bar : bars) {
        fill_screen(MARK);
        set_rule(10, bar.rule);
        render(0, 0);
        const int y = 157 + 10 * 12;
        EXPECT_EQ(px(300, y + 6), bar.middle) << bar.rule;
        EXPECT_EQ(px(300, y + 2), MARK) << bar.rule;
        EXPECT_EQ(px(300, y + 10), MARK) << bar.rule;
    }
}

TEST_F(PageRenderer, RampsRiseHoldAndFall)
{
    const struct {
        int rule;
        int r, g, b;  // which channels carry the level
    } ramps[] = {{2, 1, 1, 1}, {3, 1, 0, 0}, {4, 0, 1, 0}, {5, 0, 0, 1}};
    const struct {
        int k, level;
    } points[] = {{0, 1}, {249, 250}, {250, 250}, {478, 250}, {479, 249}, {726, 2}};
    for (const auto& ramp : ramps) {
        fill_screen(MARK);
        set_rule(5, ramp.rule);
        render(0, 0);
        const int row = 157 + 5 * 12 + 6;
        for (const auto& p : points) {
            const int v = p.level;
            EXPECT_EQ(px(25 + p.k, row), pack_rgb(v * ramp.r, v * ramp.g, v * ramp.b))
                << ramp.rule << " k " << p.k;
        }
        EXPECT_EQ(px(752, row), MARK) << ramp.rule;
    }
}

TEST_F(PageRenderer, ColourCyclingRuleSlidesWithTheColourPhase)
{
    set_rule(5, 6);
    const int row = 157 + 5 * 12 + 6;
    render(0, 0);
    EXPECT_EQ(px(25, row), pack_rgb(125, 125, 125));
    uint32_t at_phase_0[727];
    for (int k = 0; k < 727; k++)
        at_phase_0[k] = px(25 + k, row);
    // One frame later the pattern stands 14 pixels further left.
    colour_phase = 14;
    render(0, 0);
    for (int k = 0; k + 14 < 727; k++)
        ASSERT_EQ(px(25 + k, row), at_phase_0[k + 14]) << "k " << k;
    for (int k = 0; k < 727; k++) {
        const uint32_t c = px(25 + k, row);
        for (int shift : {0, 8, 16}) {
            const int v = (c >> shift) & 255;
            ASSERT_GE(v, 1);
            ASSERT_LE(v, 249);
        }
    }
}

// Frames reuse the previous frame's row; whatever the step between phases, every pixel is
// still the formula's own value.
TEST_F(PageRenderer, ColourCyclingRuleIsTheFormulaAtEveryPhase)
{
    set_rule(5, 6);
    const int row = 157 + 5 * 12 + 6;
    for (int phase : {0, 14, 28, 42, 1000, 14, 14 + 726, 14 + 727, 2147483000, 2147483014,
                      -2147483000, -1000}) {
        colour_phase = phase;
        render(0, 0);
        for (int k = 0; k < 727; k++) {
            // k + phase is a 32-bit integer sum: near the top of the range it wraps.
            const double t = static_cast<int32_t>(static_cast<uint32_t>(k) + static_cast<uint32_t>(phase));
            const uint32_t want = pack_rgb(static_cast<int>(std::nearbyint(124 * std::sin(0.002 * t) + 125)),
                                      static_cast<int>(std::nearbyint(124 * std::sin(0.003 * t) + 125)),
                                      static_cast<int>(std::nearbyint(124 * std::sin(0.001 * t) + 125)));
            ASSERT_EQ(px(25 + k, row), want) << "phase " << phase << " k " << k;
        }
    }
    colour_phase = 0;
}

// The pattern keeps sliding 14 pixels per frame on the frame where the phase wraps.
TEST_F(PageRenderer, ColourCyclingRuleSlidesOnAcrossThePhasesWrap)
{
    set_rule(5, 6);
    const int row = 157 + 5 * 12 + 6;
    colour_phase = 2147483640;
    render(0, 0);
    uint32_t before[727];
    for (int k = 0; k < 727; k++)
        before[k] = px(25 + k, row);
    colour_phase = static_cast<int>(static_cast<uint32_t>(colour_phase) + 14u);
    render(0, 0);
    for (int k = 0; k + 14 < 727; k++)
        ASSERT_EQ(px(25 + k, row), before[k + 14]) << "k " << k;
    colour_phase = 0;
}

// The renderer draws what the page store decoded: a line that only looks like a tag is text.
TEST_F(PageRenderer, LineWithoutARuleNumberIsDrawnAsTextWhateverItSays)
{
    set_line(5, "<H6>  ");
    render(0, 0);
    const int y = 157 + 5 * 12;
    EXPECT_EQ(px(25, y + 6), MARK);
    EXPECT_EQ(read_cells(29, y, 6, 9, ink(1)), "<H6>  ");
}
