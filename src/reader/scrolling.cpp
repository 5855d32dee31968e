// UP and DOWN scroll the page 3 pixels a frame; the thumb shows where the page stands.
#include "reader/scrolling.hpp"

#include "gfx/screen.hpp"
#include "input/key_state.hpp"
#include "reader/page_position.hpp"
#include "reader/transitions.hpp"

void handle_scroll_keys()
{
    // A key counts while its word is non-zero; both are queried on every frame.
    if (read_key(KEY_UP) != 0 && chapters.blinds == blinds_state::idle)
        scroll_toward_start();
    if (read_key(KEY_DOWN) != 0 && chapters.blinds == blinds_state::idle)
        scroll_toward_end();
}

void blend_thumb_box(int alpha, int red, int green, int blue)
{
    if (page_scrolls())
        alpha_box(THUMB_X, thumb_top(), THUMB_W, THUMB_H, alpha, red, green, blue);
}

void draw_scroll_thumb()
{
    blend_thumb_box(70, 250, 100, 100);
}
