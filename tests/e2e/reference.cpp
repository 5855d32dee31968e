// Composes the still parts of a reader frame the way the program does, for the end-to-end
// tests to compare screenshots with pixel for pixel.
// usage: e2e_reference CHAPTER TUNE MUTE OUT.rgb [TOP [OFFSET [PHASE]]]  (a freshly loaded chapter,
//                                           glows faded out; at line TOP and pixel offset OFFSET,
//                                           colour phase PHASE, if given)
//        e2e_reference blinds FROM TO OUT.rgb    (the page window, 729x388 from (24, 169), at every
//                                                 step of the change from chapter FROM to TO)
//        e2e_reference lines CHAPTER             (prints the chapter's line count)
//        e2e_reference intro                     (prints "TOP DOWN HASH" for every bar position and
//                                                 direction: FNV-1a 64 of the frame's RGB bytes with
//                                                 the scroller's rows 482..497 left black)
//        e2e_reference intro-frame CLOCK INDEX OFFSET BAR_Y OUT.rgb   (the run's first frame drawn
//                                                 at CLOCK from that scroller position and bar)
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "gfx/rgb.hpp"
#include "gfx/screen.hpp"
#include "intro/bars_logo.hpp"
#include "intro/intro.hpp"
#include "music/tunes.hpp"
#include "reader/mouse.hpp"
#include "reader/page_renderer.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/run_state.hpp"
#include "reader/scrolling.hpp"
#include "reader/status_panel.hpp"
#include "reader/transitions.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <string>

static void write_rgb(FILE* out, uint32_t p)
{
    const unsigned char rgb[3] = {static_cast<unsigned char>(red_of(p)), static_cast<unsigned char>(green_of(p)),
                                  static_cast<unsigned char>(blue_of(p))};
    std::fwrite(rgb, 1, 3, out);
}

// Each step of a chapter change as the reader composes it: the page, then the blinds.
static int write_blinds(int from, int to, const char* path)
{
    FILE* out = std::fopen(path, "wb");
    if (!out)
        return 1;
    chapters.current_chapter = from;
    load_chapter(from);
    start_transition(to);
    while (chapters.blinds != blinds_state::idle) {
        copy_background();
        render_page(position.top_line);
        step_transition();
        for (int y = PAGE_Y; y <= PAGE_Y + PAGE_H + 1; y++)
            for (int x = PAGE_X; x <= PAGE_X + PAGE_W; x++)
                write_rgb(out, screen[y * SCREEN_W + x]);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

// The intro frames the clock can show, the scroller left out (its grey follows the clock).
static int print_intro_hashes()
{
    for (int top = 45; top <= 215; top++)
        for (int down = 0; down <= 1; down++) {
            intro.bar_y = top;
            intro.bar_moving_down = down;
            clear_screen();
            draw_colour_bands();
            draw_intro_layer();
            std::fill_n(screen + 482 * SCREEN_W, 16 * SCREEN_W, 0u);
            uint64_t hash = 0xcbf29ce484222325ull;
            for (uint32_t p : screen)
                for (int shift = 16; shift >= 0; shift -= 8)
                    hash = (hash ^ ((p >> shift) & 0xFF)) * 0x100000001b3ull;
            std::printf("%d %d %016llx\n", top, down, static_cast<unsigned long long>(hash));
        }
    return 0;
}

// One frame of the run as it starts, from the given intro state, caught as it is presented.
static int write_intro_frame(char** argv)
{
    fake_reset();
    start_up();
    intro.scroll_index = std::atoi(argv[3]);
    intro.scroll_offset = std::strtod(argv[4], nullptr);
    intro.bar_y = std::strtod(argv[5], nullptr);
    fake.clock = std::strtod(argv[2], nullptr);
    static uint32_t shown[SCREEN_W * SCREEN_H];
    fake.on_present = [] { std::copy(std::begin(screen), std::end(screen), shown); };
    magazine_frame();
    FILE* out = std::fopen(argv[6], "wb");
    if (!out)
        return 1;
    for (uint32_t p : shown)
        write_rgb(out, p);
    return std::fclose(out) == 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc == 7 && std::string(argv[1]) == "intro-frame")
        return write_intro_frame(argv);
    if (argc == 2 && std::string(argv[1]) == "intro") {
        fake_reset();
        start_up();
        return print_intro_hashes();
    }
    if (argc == 3 && std::string(argv[1]) == "lines") {
        fake_reset();
        start_up();
        load_chapter(std::atoi(argv[2]));
        std::printf("%d\n", page.line_count);
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "blinds") {
        fake_reset();
        start_up();
        return write_blinds(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    }
    if (argc < 5 || argc > 8) {
        std::fprintf(stderr, "usage: %s CHAPTER TUNE MUTE OUT.rgb [TOP [OFFSET [PHASE]]]\n", argv[0]);
        return 2;
    }
    fake_reset();
    start_up();
    chapters.current_chapter = std::atoi(argv[1]);
    load_chapter(chapters.current_chapter);
    sound.current_tune = std::atoi(argv[2]);
    sound.mute = std::atoi(argv[3]);
    if (argc >= 6)
        position.top_line = std::atoi(argv[5]);
    if (argc >= 7)
        position.scroll_offset = std::atoi(argv[6]);
    if (argc == 8)
        colour_phase = std::atoi(argv[7]);
    if (page.line_count <= 33)
        position.top_line = position.scroll_offset = 0;

    copy_background();
    draw_scroll_thumb();
    render_page(position.top_line);
    draw_selection_highlights();
    draw_status_panel();

    FILE* out = std::fopen(argv[4], "wb");
    if (!out)
        return 1;
    for (uint32_t p : screen)
        write_rgb(out, p);
    return std::fclose(out) == 0 ? 0 : 1;
}
