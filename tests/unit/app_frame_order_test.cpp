// Where the reader frame's layers meet, the later one shows: the pointer over the glows,
// highlights, ticker letters, status panel and blinds under it; the blinds over the page text
// they close on. Each is read off the presented frame against what the layer alone gives.
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "gfx/screen.hpp"
#include "intro/intro.hpp"
#include "music/tunes.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/page_renderer.hpp"
#include "reader/page_store.hpp"
#include "reader/reader_frame.hpp"
#include "reader/scrolling.hpp"
#include "reader/status_panel.hpp"
#include "reader/ticker.hpp"
#include "reader/transitions.hpp"
#include "program_state.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using frame_pixels = std::vector<uint32_t>;

struct scene {
    const char* name;
    std::function<void()> set_up;
};

// The first page line at or after `from` that holds `tag`.
int line_of(const char* tag, int from)
{
    int i = from;
    while (i < page.line_count && std::strcmp(page.lines[i], tag) != 0)
        i++;
    EXPECT_LT(i, page.line_count) << tag;
    return i;
}

void start_reader(const scene& s)
{
    reset_program_state();
    start_up();
    mouse.button_seen_released = true;
    ticker.window_start = 150;  // letters under the ticker band from the first frame
    s.set_up();
}

// The frame the reader presents after `frames` frames from the scene's start.
frame_pixels presented(const scene& s, int frames)
{
    start_reader(s);
    frame_pixels shown;
    fake.on_present = [&] { shown.assign(screen, screen + SCREEN_W * SCREEN_H); };
    for (int f = 0; f < frames; f++)
        reader_frame();
    return shown;
}

const scene scenes[] = {
    // Over the chapter 5 button: the highlight, the glow and the pointer on one another.
    // DOWN held trades a line on the fifth frame (thumb and page move), LEFT taps the ticker,
    // and a colour-cycling rule near the top of the window moves with the colour phase.
    {"pointer on the current chapter", [] {
         chapters.current_chapter = 5;
         load_chapter(5);
         position.top_line = line_of("<H6>", 0) - 2;
         fake.pointer_x = 80;
         fake.pointer_y = 140;
         fake_press(KEY_DOWN);
         fake_press(KEY_LEFT);
     }},
    // The pointer on the thumb: the thumb, its glow and the pointer.
    // Text runs through the window's top row, where idle blinds would show.
    {"pointer on the thumb", [] {
         fake.pointer_x = 768;
         fake.pointer_y = 140;
         fake_press(KEY_UP);
         int line = 1;
         while (std::strlen(page.lines[line]) < 40 || page.lines[line][0] == '<')
             line++;
         position = {line, 6};
     }},
    // The pointer over the ticker's letters and over the blinds closing on the page.
    {"pointer on the ticker, blinds closing", [] {
         fake.pointer_x = 300;
         fake.pointer_y = 566;
         start_transition(4);
     }},
    // The pointer on the page while the blinds close over it.
    {"pointer on the page, blinds closing", [] {
         fake.pointer_x = 400;
         fake.pointer_y = 171;
         start_transition(6);
     }},
    // The pointer over the status panel's letters, the page opening on the new chapter.
    {"pointer on the panel, blinds opening", [] {
         fake.pointer_x = 268;
         fake.pointer_y = 72;
         start_transition(2);
         for (int f = 0; f < 49; f++)
             step_transition();
     }},
};

}  // namespace

TEST(FrameOrder, ThePointerIsDrawnOverEveryOtherLayer)
{
    for (const scene& s : scenes) {
        SCOPED_TRACE(s.name);
        const frame_pixels shown = presented(s, 6);
        ASSERT_FALSE(shown.empty());
        const int sprite = mouse.pointer_state == POINTER_BUTTON   ? 1
                           : mouse.pointer_state == POINTER_SCROLL ? 2
                                                                   : 0;
        int opaque = 0;
        for (int r = 0; r < SPRITE_SIZE; r++)
            for (int c = 0; c < SPRITE_SIZE; c++) {
                const uint32_t p = mouse.sprites[sprite][r][c];
                if (p == 0)
                    continue;
                opaque++;
                const int x = fake.pointer_x + c, y = fake.pointer_y + r;
                ASSERT_EQ(shown[y * SCREEN_W + x], p) << "sprite pixel " << c << ", " << r;
            }
        EXPECT_GT(opaque, 0);
    }
}

TEST(FrameOrder, BlindsCloseOverThePageText)
{
    // Text in the window's top rows, the pointer away from the page.
    const scene closing = {"blinds over text", [] {
                               int line = 1;
                               while (std::strlen(page.lines[line]) < 40 || page.lines[line][0] == '<')
                                   line++;
                               position = {line, 0};
                               fake.pointer_x = 700;
                               fake.pointer_y = 20;
                               start_transition(4);
                           }};
    const frame_pixels shown = presented(closing, 8);
    ASSERT_EQ(chapters.blinds, blinds_state::closing);
    // The rows closed before this frame's step.
    const int closed = chapters.blind_extent - BLIND_STEP;
    const frame_pixels unclosed = presented({"no blinds", [&] {
                                                 closing.set_up();
                                                 chapters = {};
                                             }},
                                            8);
    int text_under = 0;
    for (int y = PAGE_Y; y <= PAGE_Y + closed; y += 2)
        for (int x = PAGE_X; x <= PAGE_X + PAGE_W; x++) {
            ASSERT_EQ(shown[y * SCREEN_W + x], 0u) << x << ", " << y;
            text_under += unclosed[y * SCREEN_W + x] != background[y * SCREEN_W + x];
        }
    EXPECT_GT(text_under, 0) << "the closed rows hold text where the blinds are open";
}
