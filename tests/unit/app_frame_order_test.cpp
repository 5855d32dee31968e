// A reader frame is stacked in its fixed order: background, thumb, keys, page, blinds,
// selection highlights, ticker, status panel, then the mouse step's glows and pointer. Each
// scene makes neighbouring layers overlap or depend on each other, so that a frame composed
// in any other order differs from the one composed here.
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "gfx/screen.hpp"
#include "intro/intro.hpp"
#include "music/tunes.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/page_renderer.hpp"
#include "reader/page_store.hpp"
#include "reader/scrolling.hpp"
#include "reader/status_panel.hpp"
#include "reader/ticker.hpp"
#include "reader/transitions.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using frame_pixels = std::vector<uint32_t>;

void compose_in_order()
{
    advance_colour_phase();
    copy_background();
    draw_scroll_thumb();
    handle_scroll_keys();
    handle_speed_keys();
    render_page(position.top_line);
    if (chapters.blinds != blinds_state::idle)
        step_transition();
    draw_selection_highlights();
    step_ticker();
    draw_status_panel();
    mouse_step();
}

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
    fake_reset();
    mouse = {};
    chapters = {};
    sound = {};
    ticker = {};
    position = {};
    intro = {};
    quit_flag = false;
    colour_phase = 0;
    start_up();
    mouse.button_seen_released = true;
    ticker.window_start = 150;  // letters under the ticker band from the first frame
    s.set_up();
}

// The frames the reader presents, and the frames composed in order, from the same start.
std::vector<frame_pixels> presented(const scene& s, int frames)
{
    start_reader(s);
    std::vector<frame_pixels> shown;
    fake.on_present = [&] { shown.emplace_back(screen, screen + SCREEN_W * SCREEN_H); };
    for (int f = 0; f < frames; f++)
        reader_frame();
    return shown;
}

std::vector<frame_pixels> composed(const scene& s, int frames)
{
    start_reader(s);
    std::vector<frame_pixels> made;
    for (int f = 0; f < frames; f++) {
        compose_in_order();
        made.emplace_back(screen, screen + SCREEN_W * SCREEN_H);
    }
    return made;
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

TEST(FrameOrder, EachSceneIsStackedInTheFixedOrder)
{
    constexpr int FRAMES = 6;
    for (const scene& s : scenes) {
        const std::vector<frame_pixels> shown = presented(s, FRAMES);
        const std::vector<frame_pixels> made = composed(s, FRAMES);
        ASSERT_EQ(shown.size(), size_t(FRAMES)) << s.name;
        for (int f = 0; f < FRAMES; f++) {
            int differing = 0, first = -1;
            for (int i = 0; i < SCREEN_W * SCREEN_H; i++)
                if (shown[f][i] != made[f][i]) {
                    differing++;
                    if (first < 0)
                        first = i;
                }
            EXPECT_EQ(differing, 0) << s.name << ", frame " << f + 1 << ": first at ("
                                    << first % SCREEN_W << ", " << first / SCREEN_W << ")";
        }
    }
}
