// The reader's step: background, thumb and keys, page, blinds, highlights, ticker, panel,
// touch and mouse, in the order they stack.
#include "reader/reader_frame.hpp"

#include "frame/frame_steps.hpp"
#include "gfx/screen.hpp"
#include "input/key_state.hpp"
#include "platform/platform.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/page_renderer.hpp"
#include "reader/run_state.hpp"
#include "reader/scrolling.hpp"
#include "reader/status_panel.hpp"
#include "reader/ticker.hpp"
#include "reader/touch.hpp"
#include "reader/transitions.hpp"

bool reader_should_end()
{
    // Both are read on every pass; only a fresh press of ESC counts.
    const bool esc = key_fresh_press(KEY_ESC);
    return esc || quit_flag;
}

void reader_frame()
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
    touch_step();
    mouse_step();
    show_step(screen);
    plat_sleep_ms(1);
}
