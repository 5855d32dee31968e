// Start-up in its order, the intro hook, the change-over and the reader loop.
#include "app/app.hpp"

#include "assets/assets.hpp"
#include "gfx/screen.hpp"
#include "intro/bars_logo.hpp"
#include "intro/intro.hpp"
#include "intro/intro_font.hpp"
#include "music/tunes.hpp"
#include "platform/platform.hpp"
#include "reader/mouse.hpp"
#include "reader/page_renderer.hpp"
#include "reader/page_store.hpp"
#include "reader/scrolling.hpp"
#include "reader/status_panel.hpp"
#include "reader/text_font.hpp"
#include "reader/ticker.hpp"
#include "reader/transitions.hpp"

const char* magazine_title = "";
int quit_flag = 0;
int colour_phase = 0;

void open_display()
{
    if (!plat_open_display("VELDRANE", SCREEN_W, SCREEN_H))
        plat_exit(-1);
    plat_sleep_ms(5);
    plat_set_wheel(1, 0);
    mouse.previous_wheel = plat_wheel_counter();
    plat_sleep_ms(5);
}

void start_up()
{
    magazine_title = "VELDRANE 23";
    build_logo();
    prepare_intro_texts();
    build_intro_font();
    set_tune_credits();
    // Chapter names are constants of the page store.
    set_tune_sizes();
    page.line_count = 5000;
    init_content();
    build_ticker_text();
    load_hot_spots();
    open_display();
    build_text_font();
    decode_background();
    load_chapter(chapters.current_chapter);
    plat_hide_pointer();
}

bool reader_should_end()
{
    // Both are read on every pass; only a fresh press (0x8001) of ESC counts.
    const uint16_t esc = plat_key_state(KEY_ESC);
    return esc == 0x8001 || quit_flag != 0;
}

void reader_frame()
{
    // Wraps as a 32-bit signed count, after some 150 million frames.
    colour_phase = static_cast<int>(static_cast<uint32_t>(colour_phase) + 14u);
    copy_background();
    draw_scroll_thumb();
    handle_scroll_keys();
    handle_speed_keys();
    render_page(page.top_line);
    if (chapters.transition_state > 0)
        step_transition();
    draw_selection_highlights();
    step_ticker();
    draw_status_panel();
    mouse_step();
    plat_present(screen);
    plat_sleep_ms(1);
}

int run_magazine()
{
    run_intro();
    play_tune(sound.current_tune);
    while (!reader_should_end())
        reader_frame();
    return 0;
}
