// The mouse interface: glows, hover edges, drags, wheel, buttons and the pointer sprite.
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "music/tunes.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/transitions.hpp"
#include "reader_fixtures.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace reader_test;

namespace {

// Drives the mouse code one frame at a time through a fake pointer, button and wheel, then checks
// the state it leaves in the shared globals and the pixels it puts on the screen. A test sets the
// input with point() or fake_wheel(), and nothing reacts until frame() clears the screen and runs
// one mouse_step(). Glows, drags, wheel events and the repeat delay carry over between frames, so
// the number and order of frames in a test are part of what it checks. The drawing tests at the
// end call the draw functions directly.
class Mouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_hot_spots();
        // Without this a press would be ignored until a frame had run with the button up, as the
        // held-from-the-intro test shows.
        mouse.button_seen_released = true;
        for (const char*& line : page.lines)
            line = "";
        // The last top line is 278 - 33 = 245, the lower clamp that the scrolling tests expect.
        page.line_count = 278;
        position.top_line = 100;
        // Not zero, so a test can tell an offset that was left alone from one that was zeroed.
        position.scroll_offset = 1;
        fill_screen(MARK);
    }
    void point(int x, int y, int button)
    {
        fake.pointer_x = x;
        fake.pointer_y = y;
        fake.left_button = button;
    }
    // Glows are blended over what is already there, so a screen left from the frame before would
    // stack the blends and spoil the exact colour checks.
    void frame()
    {
        fill_screen(MARK);
        mouse_step();
    }
    // The centre of hot-spot row i.
    static std::pair<int, int> centre(int i)
    {
        const hot_spot_row& s = hot_spot_rows[i];
        return {s.x + s.width / 2, s.y + s.height / 2};
    }
    // Leaves the button down. Two calls in a row slide a held button from one row to the next,
    // with no release frame between them.
    void press_on(int row)
    {
        const auto [x, y] = centre(row);
        point(x, y, 1);
        frame();
    }
};

// Hot spots and alpha_box share one convention: width and height count steps, not pixels. Row 1
// has width 169 and covers the 170 columns 72..241.
box box_of(const hot_spot_row& s)
{
    return {s.x, s.y, s.width, s.height};
}

}  // namespace

// A glow above zero first loses 2, then a hovered row gains 15, capped at 125. From 0 the first
// frame gives 15, the next 15 - 2 + 15 = 28, and 119 would reach 132 but stops at 125.
TEST_F(Mouse, GlowRisesToFullThenFadesOut)
{
    // Overrides the opening flash, which would otherwise start the row at 125 and hide the rise.
    mouse.spots[1].glow = 0;
    const auto [x, y] = centre(1);
    point(x, y, 0);
    const std::vector<int> rise = {15, 28, 41, 54, 67, 80, 93, 106, 119, 125, 125};
    for (size_t i = 0; i < rise.size(); i++) {
        frame();
        EXPECT_EQ(mouse.spots[1].glow, rise[i]) << "frame " << i + 1;
    }
    point(400, 580, 0);
    // After 62 frames 125 - 2 x 62 = 1 is left, so the next step must stop at 0 and not go to -1.
    for (int f = 1; f <= 62; f++) {
        frame();
        ASSERT_EQ(mouse.spots[1].glow, 125 - 2 * f) << "frame " << f;
    }
    // Drawn at 1 on the 62nd frame, gone on the 63rd.
    frame();
    EXPECT_EQ(mouse.spots[1].glow, 0);
    EXPECT_EQ(px(x, y), MARK);
}

TEST_F(Mouse, EveryHotSpotFlashesInItsOwnColourOnTheFirstFrame)
{
    point(400, 580, 0);  // over nothing
    pattern_screen();
    // Called directly because frame() would paint MARK over the pattern. The pattern shows an
    // error in any colour channel, and box_errors also checks the ring of pixels around each box.
    mouse_step();
    // All start at 125 and have faded by 2 in this frame.
    for (int i = 1; i <= HOT_SPOT_ROWS; i++) {
        const hot_spot_row& h = hot_spot_rows[i];
        EXPECT_EQ(box_errors(box_of(hot_spot_rows[i]), 123, h.red, h.green, h.blue), 0) << "row " << i;
    }
}

// A hot spot includes its border pixels, x + width and y + height among them. The scroll bar zone
// leaves out its limits: 765 < x < 778 and 126 < y < 542.
TEST_F(Mouse, HotSpotEdgesAreInsideAndTheScrollBarZoneIsOpen)
{
    const struct {
        int x, y;
        int hover;  // row 1: x 72..241, y 58..75
    } edges[] = {
        {72, 58, 1}, {241, 75, 1}, {242, 75, 0}, {241, 76, 0}, {71, 60, 0}, {100, 57, 0},
    };
    for (const auto& e : edges) {
        point(e.x, e.y, 0);
        frame();
        EXPECT_EQ(mouse.spots[1].hover, e.hover) << e.x << "," << e.y;
        EXPECT_EQ(mouse.pointer_state, e.hover ? 2 : 0) << e.x << "," << e.y;
    }
    const struct {
        int x, y;
        bool inside;
    } bar[] = {
        {765, 300, false}, {766, 300, true}, {777, 300, true}, {778, 300, false},
        {770, 126, false}, {770, 127, true}, {770, 541, true}, {770, 542, false},
    };
    for (const auto& b : bar) {
        // The thumb's glow carries over between frames, so without the reset a point outside the
        // bar could still show light from the point before.
        mouse.thumb_glow = 0;
        point(b.x, b.y, 0);
        frame();
        EXPECT_EQ(mouse.pointer_state, b.inside ? 2 : 0) << b.x << "," << b.y;
        EXPECT_EQ(mouse.thumb_glow, b.inside ? 10 : 0) << b.x << "," << b.y;
    }
}

// The thumb gains 10 a frame while the bar is pointed at and loses 5 a frame once lit. That gives
// 10 on the first frame and 10 + 22 x 5 = 120 on the 23rd; the cap is 125.
TEST_F(Mouse, ThumbLightsWhilePointedAtAndDimsAfter)
{
    // Top line 100 of 278: the thumb's box is 14 x 31 pixels from (765, 287) (160.8 rounds to 161).
    const int corners[][2] = {{765, 287}, {778, 287}, {765, 317}, {778, 317}};
    const int outside[][2] = {{764, 300}, {779, 300}, {770, 286}, {770, 318}};
    const auto expect_glow = [&](int glow, const char* when) {
        for (const auto& c : corners)
            EXPECT_EQ(px(c[0], c[1]), blended(MARK, glow, 200, 100, 100))
                << when << " glow " << glow << " at " << c[0] << "," << c[1];
        for (const auto& o : outside)
            EXPECT_EQ(px(o[0], o[1]), MARK) << when << " at " << o[0] << "," << o[1];
    };
    // The pointer must stay off the thumb, whose last row is 317, or its sprite could cover a
    // corner that is read back.
    point(770, 450, 0);  // on the bar, clear of the thumb
    frame();
    expect_glow(10, "first frame over the bar");
    for (int f = 2; f <= 23; f++)
        frame();
    expect_glow(120, "23 frames over the bar");  // up by a net 5 a frame after the first
    frame();
    frame();
    expect_glow(125, "held at full");
    point(400, 580, 0);
    frame();
    expect_glow(120, "first frame away");
    // 24 frames take 24 x 5 = 120 off the full 125. The frame after that reaches 0, where no box
    // is drawn.
    for (int f = 2; f <= 24; f++)
        frame();
    expect_glow(5, "24 frames away");
    frame();
    for (const auto& c : corners)
        EXPECT_EQ(px(c[0], c[1]), MARK) << "dark again at " << c[0] << "," << c[1];
}

// Halves round to the even number: 25 / 50 = 0.5 gives 0 lines, but 75 / 50 = 1.5 gives 2.
TEST_F(Mouse, PageDragScrollsByTheRoundedDistanceOverFifty)
{
    const struct {
        int dy, lines;  // pointer below the anchor by dy moves the page dy / 50 toward its end
    } drags[] = {{25, 0}, {26, 1}, {75, 2}, {-25, 0}, {-26, -1}, {-75, -2}};
    for (const auto& d : drags) {
        mouse.pointer_state = 0;
        position.top_line = 100;
        point(400, 300, 1);
        frame();
        EXPECT_EQ(mouse.pointer_state, 3);
        EXPECT_EQ(position.top_line, 100) << "the first frame of a drag does not scroll";
        point(400, 300 + d.dy, 1);
        frame();
        EXPECT_EQ(position.top_line, 100 + d.lines) << "drag " << d.dy;
        // The pointer has not moved, yet the page scrolls again: the distance is measured from the
        // fixed anchor and applied on every held frame.
        frame();
        EXPECT_EQ(position.top_line, 100 + 2 * d.lines) << "drag " << d.dy;
        EXPECT_EQ(mouse.anchor_y, 300);
        // The release ends the drag, so the next case sets its own anchor.
        point(400, 300 + d.dy, 0);
        frame();
    }
}

TEST_F(Mouse, PageDragClampsAndZeroesTheOffset)
{
    position.top_line = 1;
    position.scroll_offset = 7;
    point(400, 300, 1);
    frame();
    point(400, 200, 1);  // 100 px above: two lines toward the start
    frame();
    EXPECT_EQ(position.top_line, 0);
    EXPECT_EQ(position.scroll_offset, 0);
}

// The top line is (y - 126) x 245 / 394, rounded and held to 0..245. The press itself already
// moves the page, unlike the first frame of a page drag.
TEST_F(Mouse, ThumbDragFollowsThePointerAndClamps)
{
    point(770, 300, 1);
    frame();
    EXPECT_TRUE(mouse.thumb_drag);
    EXPECT_EQ(position.top_line, 108);  // (300 - 126) x 245 / 394 = 108.2
    EXPECT_EQ(position.scroll_offset, 0);
    const struct {
        int y, top_line;
    } cases[] = {{126, 0}, {100, 0}, {520, 245}, {599, 245}, {323, 122}};  // 122.5 goes to even
    for (const auto& c : cases) {
        // Wherever the pointer goes while held, even over a button: no hover, the bar rules.
        point(100, c.y, 1);
        frame();
        EXPECT_EQ(position.top_line, c.top_line) << "y " << c.y;
        EXPECT_EQ(mouse.pointer_state, 2);
        EXPECT_FALSE(mouse.spots[1].hover);
    }
    // The point lies on row 1, but this frame only ends the drag; the hover appears one frame
    // later.
    point(100, 66, 0);
    frame();
    EXPECT_FALSE(mouse.thumb_drag);
    EXPECT_FALSE(mouse.spots[1].hover) << "the release frame still skips the hot-spot pass";
    frame();
    EXPECT_TRUE(mouse.spots[1].hover);
}

// Two events toward the user move 100 to 106, one back gives 103, and fifty more would give -47,
// which is clamped to 0. Unlike a drag, the wheel's clamp does not touch the offset.
TEST_F(Mouse, WheelMovesThreeLinesPerEvent)
{
    point(400, 580, 0);
    fake_wheel(-2);  // toward the user: toward the end
    frame();
    EXPECT_EQ(position.top_line, 106);
    fake_wheel(1);
    frame();
    EXPECT_EQ(position.top_line, 103);
    fake_wheel(50);
    frame();
    EXPECT_EQ(position.top_line, 0);
    EXPECT_EQ(position.scroll_offset, 1) << "the wheel leaves the offset alone";
    EXPECT_EQ(mouse.previous_wheel, fake.wheel);
}

// The line count 3 x (c - p) wraps modulo 2^32 as a whole before it is read as signed: a
// jump of 0x30000000 events away from the user reads as a large move toward the end.
TEST_F(Mouse, WheelMoveWrapsAsAThirtyTwoBitProduct)
{
    point(400, 580, 0);
    const struct {
        uint32_t jump;
        // 3 x 0x30000000 is 0x90000000, negative as a signed number, so the page goes to its end.
        // 3 x 0xD0000000 wraps to 0x70000000, positive, so it goes to the start although the jump
        // alone would read as negative.
        int top_line;
    } cases[] = {{0x30000000u, 278 - 33}, {0x20000000u, 0}, {0xD0000000u, 0}};
    for (const auto& c : cases) {
        position.top_line = 100;
        fake.wheel = mouse.previous_wheel + c.jump;
        frame();
        EXPECT_EQ(position.top_line, c.top_line) << std::hex << c.jump;
        EXPECT_EQ(mouse.previous_wheel, fake.wheel);
    }
}

// On a page too short to scroll, previous_wheel is not brought up to date, so the two events stay
// pending. They are then worth 2 x 3 lines: 1 becomes 7.
TEST_F(Mouse, WheelOnAShortPageWaitsForAScrollableOne)
{
    page.line_count = 21;
    point(400, 580, 0);
    fake_wheel(-2);
    frame();
    frame();
    EXPECT_EQ(position.top_line, 0);
    EXPECT_EQ(position.scroll_offset, 0);
    EXPECT_EQ(mouse.previous_wheel, 0u);
    // The next scrollable page takes the waiting events on its first frame.
    page.line_count = 278;
    position.top_line = 1;
    position.scroll_offset = 1;
    frame();
    EXPECT_EQ(position.top_line, 7);
    EXPECT_EQ(mouse.previous_wheel, fake.wheel);
}

// Pressing on the text or on the bar must start neither kind of drag, and the position is forced
// from (1, 1) to (0, 0).
TEST_F(Mouse, ShortPageNeverScrolls)
{
    page.line_count = 21;
    position.top_line = 1;
    position.scroll_offset = 1;
    const struct {
        int x, y;
    } places[] = {{400, 300}, {770, 300}};
    for (const auto& p : places) {
        point(p.x, p.y, 1);
        frame();
        EXPECT_NE(mouse.pointer_state, 1);
        EXPECT_NE(mouse.pointer_state, 3);
        EXPECT_FALSE(mouse.thumb_drag);
        EXPECT_EQ(position.top_line, 0);
        EXPECT_EQ(position.scroll_offset, 0);
        point(p.x, p.y, 0);
        frame();
    }
}

// Row 14 scrolls toward the end and row 13 toward the start, 3 pixels a frame. These buttons have
// no repeat delay: the second press on row 14 follows directly and still acts.
TEST_F(Mouse, ArrowButtonsScrollAndStopAtTheEnds)
{
    position.top_line = 245;
    position.scroll_offset = 0;
    press_on(14);
    EXPECT_EQ(position.scroll_offset, 0) << "arrow down at the last top line";
    position.top_line = 10;
    press_on(14);
    EXPECT_EQ(position.scroll_offset, -3);
    position.top_line = 0;
    position.scroll_offset = 0;
    press_on(13);
    EXPECT_EQ(position.scroll_offset, 0) << "arrow up at top line 0";
    position.top_line = 5;
    // 10 + 3 = 13 passes 12, so one 12-pixel line is traded: the top line drops to 4 and an offset
    // of 1 remains.
    position.scroll_offset = 10;
    press_on(13);
    EXPECT_EQ(position.top_line, 4);
    EXPECT_EQ(position.scroll_offset, 1);
}

// A switch starts a 15-frame delay that already counts down in the same frame, so a held button
// acts on frames 1, 16 and 31. Three switches leave the sound muted.
TEST_F(Mouse, SoundButtonHeldSwitchesEveryFifteenFrames)
{
    const auto [x, y] = centre(11);
    point(x, y, 1);
    std::vector<int> switches;
    int mute = sound.mute;
    for (int f = 1; f <= 31; f++) {
        frame();
        if (sound.mute != mute)
            switches.push_back(f);
        mute = sound.mute;
    }
    EXPECT_EQ(switches, (std::vector<int>{1, 16, 31}));
    EXPECT_TRUE(sound.mute);
    // Off stops the player, on restarts the current tune.
    ASSERT_EQ(fake.xm_calls.size(), 4u);
    EXPECT_EQ(fake.xm_calls[0].module, nullptr);
    EXPECT_EQ(fake.xm_calls[2].module, sound.tunes[1].module);
    EXPECT_EQ(fake.xm_calls[3].module, nullptr);
}

TEST_F(Mouse, TuneButtons)
{
    sound.mute = true;
    // Must not start the repeat delay either, or the press on row 17 in the next frame would be
    // ignored.
    press_on(15);  // the current tune: nothing, even while muted
    EXPECT_TRUE(sound.mute);
    EXPECT_TRUE(fake.xm_calls.empty());
    press_on(17);
    EXPECT_EQ(sound.current_tune, 3);
    EXPECT_FALSE(sound.mute);
    // The delay of 15 has lost 1 by the end of the frame that set it.
    EXPECT_EQ(mouse.repeat_delay, 14);
    ASSERT_FALSE(fake.xm_calls.empty());
    EXPECT_EQ(fake.xm_calls.back().module, sound.tunes[3].module);
    const size_t calls = fake.xm_calls.size();
    press_on(18);  // within the repeat delay
    EXPECT_EQ(sound.current_tune, 3);
    EXPECT_EQ(fake.xm_calls.size(), calls);
}

// Rows 1..10 select chapters 1..10, and rows 19..21 select 11..13. A press is refused while the
// blinds move; a refused press sets no delay, so the same held button works on the next frame once
// they are idle.
TEST_F(Mouse, ChapterButtonsWaitForTheTransitionToEnd)
{
    const struct {
        int row, chapter;
    } buttons[] = {{1, 1}, {3, 3}, {10, 10}, {19, 11}, {20, 12}, {21, 13}};
    for (const auto& b : buttons) {
        chapters = {};
        // The chapter must differ from the button's own, since a press for the current chapter
        // does nothing, as the end of the test checks.
        chapters.current_chapter = b.chapter == 1 ? 2 : 1;
        chapters.blinds = blinds_state::opening;
        chapters.blind_extent = 100;
        press_on(b.row);
        EXPECT_NE(chapters.current_chapter, b.chapter) << "row " << b.row;
        chapters.blinds = blinds_state::idle;
        press_on(b.row);
        // The chapter number changes as soon as the blinds start to close, not when they have
        // closed.
        EXPECT_EQ(chapters.current_chapter, b.chapter) << "row " << b.row;
        EXPECT_EQ(chapters.blinds, blinds_state::closing);
        EXPECT_EQ(chapters.blind_extent, 1);
        point(0, 0, 0);
        frame();
    }
    chapters = {};
    press_on(1);  // the current chapter
    EXPECT_EQ(chapters.blinds, blinds_state::idle);
}

TEST_F(Mouse, QuitButton)
{
    press_on(12);
    EXPECT_TRUE(quit_flag);
}

// One frame with the button up is what arms the presses. Moving the held button to other rows or
// onto the page does not.
TEST_F(Mouse, ButtonHeldFromTheIntroDoesNothingUntilReleased)
{
    mouse.button_seen_released = false;
    const auto [qx, qy] = centre(12);
    point(qx, qy, 1);
    for (int f = 0; f < 5; f++)
        frame();
    EXPECT_FALSE(quit_flag);
    EXPECT_TRUE(mouse.spots[12].hover) << "hover and glow run as usual";
    press_on(11);
    EXPECT_FALSE(sound.mute);
    press_on(3);
    EXPECT_EQ(chapters.blinds, blinds_state::idle);
    point(400, 300, 1);
    frame();
    EXPECT_NE(mouse.pointer_state, 3) << "no page drag either";

    point(qx, qy, 0);
    frame();
    point(qx, qy, 1);
    frame();
    EXPECT_TRUE(quit_flag);
}

TEST_F(Mouse, PointerSpriteIsCutAtTheScreenEdges)
{
    draw_pointer(0, 0, 0);
    EXPECT_EQ(px(0, 0), MARK);
    EXPECT_EQ(px(0, 5), MARK);
    EXPECT_EQ(px(5, 0), MARK);
    EXPECT_EQ(px(1, 1), 0x9999CCu);
    EXPECT_EQ(px(1, 2), 0x5555BBu);
    EXPECT_EQ(px(12, 1), MARK);  // transparent code 0

    // All 16 rows and columns of a sprite, and nothing beyond: the button arrow's last row has
    // one pixel, in column 9.
    fill_screen(MARK);
    // The sprite covers 200..215 by 100..115, so the loops below check the lines just outside:
    // columns 199 and 216, rows 99 and 116.
    draw_pointer(200, 100, 1);
    EXPECT_EQ(px(209, 115), 0x111144u);
    EXPECT_EQ(px(215, 109), 0x111144u);  // its last column
    for (int x = 195; x < 225; x++) {
        ASSERT_EQ(px(x, 116), MARK) << x;
        ASSERT_EQ(px(x, 99), MARK) << x;
    }
    for (int y = 95; y < 120; y++) {
        ASSERT_EQ(px(216, y), MARK) << y;
        ASSERT_EQ(px(199, y), MARK) << y;
    }

    fill_screen(MARK);
    // Only sprite columns 0..9 fit, in x 790..799. The screen is one array row after row, so
    // columns 10..15, if not cut, would land in x 0..5 of the row below.
    draw_pointer(790, 100, 1);
    EXPECT_EQ(px(790, 100), 0x111144u);
    EXPECT_EQ(px(799, 100), 0x111144u);
    // Nothing spills over into the next rows' first columns.
    for (int row = 100; row < 118; row++)
        for (int x = 0; x < 8; x++)
            ASSERT_EQ(px(x, row), MARK) << x << "," << row;
}

// Chapters 1..10 mark the row of the same number, 11 and 12 mark rows 19 and 20, tune t marks row
// 14 + t, and mute marks row 11.
TEST_F(Mouse, SelectionHighlightsMarkChapterTuneAndMute)
{
    struct colour {
        int red, green, blue;
    };
    const colour chapter{120, 40, 40}, tab_or_sound{190, 60, 60}, tune{170, 60, 60};
    const struct {
        int chapter, tune, mute;
        std::vector<std::pair<int, colour>> rows;  // the marked rows and their colour
    } cases[] = {
        {1, 1, 0, {{1, chapter}, {15, tune}}},
        {10, 4, 1, {{10, chapter}, {11, tab_or_sound}, {18, tune}}},
        {11, 2, 0, {{19, tab_or_sound}, {16, tune}}},
        {12, 3, 0, {{20, tab_or_sound}, {17, tune}}},
        {13, 1, 0, {{15, tune}}},  // the Rules tab is never marked
    };
    for (const auto& c : cases) {
        pattern_screen();
        chapters.current_chapter = c.chapter;
        sound.current_tune = c.tune;
        sound.mute = c.mute;
        draw_selection_highlights();
        for (int row = 1; row <= HOT_SPOT_ROWS; row++) {
            colour want{0, 0, 0};
            // At alpha 0 blended() returns the pattern unchanged, so rows that are not listed are
            // checked to be bare.
            int alpha = 0;
            for (const auto& [r, col] : c.rows)
                if (r == row) {
                    want = col;
                    alpha = 100;
                }
            EXPECT_EQ(box_errors(box_of(hot_spot_rows[row]), alpha, want.red, want.green, want.blue), 0)
                << "chapter " << c.chapter << " row " << row;
        }
    }
    // Over black, the worked example: (120, 40, 40) at 100 is (46, 15, 15).
    fill_screen(0);
    chapters.current_chapter = 1;
    draw_selection_highlights();
    // 120 x 100 / 256 = 46.9 and 40 x 100 / 256 = 15.6, both rounded down. The pixel lies inside
    // row 1.
    EXPECT_EQ(px(100, 60), pack_rgb(46, 15, 15));
}
