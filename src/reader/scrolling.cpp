// UP and DOWN scroll the page 3 pixels a frame; the thumb shows where the page stands.
#include "reader/scrolling.hpp"

#include "gfx/rounding.hpp"
#include "gfx/screen.hpp"
#include "input/key_state.hpp"
#include "reader/page_store.hpp"
#include "reader/transitions.hpp"

void handle_scroll_keys()
{
    if (key_state_word(KEY_UP) != 0 && chapters.transition_state == 0) {
        if (page.top_line > 0)
            page.scroll_offset += 3;
        if (page.scroll_offset > 12) {
            page.scroll_offset -= 12;
            page.top_line--;
        }
    }
    if (key_state_word(KEY_DOWN) != 0 && chapters.transition_state == 0) {
        if (page.top_line < page.line_count - 33)
            page.scroll_offset -= 3;
        if (page.scroll_offset < -12) {
            page.scroll_offset += 12;
            page.top_line++;
        }
    }
}

void draw_scroll_thumb()
{
    if (page.line_count <= 33)
        return;
    const int p = round_even(394.0 / (page.line_count - 33) * page.top_line);
    alpha_box(765, 126 + p, 13, 30, 70, 250, 100, 100);
}
