// The mouse interface: hot-spot glows, buttons, page and thumb drags, wheel, and the pointer.
#include "reader/mouse.hpp"

#include "app/app.hpp"
#include "gfx/rounding.hpp"
#include "gfx/screen.hpp"
#include "music/tunes.hpp"
#include "platform/platform.hpp"
#include "reader/data_list.hpp"
#include "reader/page_renderer.hpp"
#include "reader/page_store.hpp"
#include "reader/transitions.hpp"

mouse_state mouse;

namespace {

enum { SPRITE_IDLE, SPRITE_BUTTON, SPRITE_SCROLL, SPRITE_DRAG_ANCHOR, SPRITE_DRAG_MARKER };

// Pointer state 0..3 to the sprite drawn at the anchor.
constexpr int state_sprite[4] = {SPRITE_IDLE, SPRITE_SCROLL, SPRITE_BUTTON, SPRITE_DRAG_ANCHOR};

constexpr uint32_t idle_colours[4] = {0, 0x111122, 0x5555BB, 0x9999CC};
constexpr uint32_t other_colours[4] = {0, 0x111144, 0x8888EE, 0xEEEEFF};

constexpr int TRACK_Y = 126;
constexpr int TRACK_LEN = PAGE_H + 8;  // 394
constexpr int PAGE_LEN = 33;           // a page of this many lines or fewer does not scroll

bool in_page_window(int x, int y)
{
    return PAGE_X <= x && x <= PAGE_X + PAGE_W && PAGE_Y <= y && y <= PAGE_Y + PAGE_H;
}

// Open rectangle: x 765 and 778 are outside.
bool in_scroll_bar(int x, int y)
{
    return 765 < x && x < 778 && TRACK_Y < y && y < PAGE_H + 156;
}

void clamp_top_line(int last)
{
    if (page.top_line < 0)
        page.top_line = 0;
    if (page.top_line > last)
        page.top_line = last;
}

// Glow decay, hover tests, glow boxes and the page-window drag.
void hot_spot_pass(int px, int py, bool pressed, int last)
{
    mouse.thumb_glow -= mouse.thumb_glow > 0 ? 5 : 0;
    if (mouse.thumb_glow < 0)
        mouse.thumb_glow = 0;
    for (int i = 1; i <= HOT_SPOT_ROWS; i++) {
        hot_spot& s = mouse.spots[i];
        s.hover = 0;
        if (s.glow > 0)
            s.glow -= 2;
        if (s.glow < 0)
            s.glow = 0;
        if (s.y <= mouse.anchor_y && mouse.anchor_y <= s.y + s.height && s.x <= mouse.anchor_x &&
            mouse.anchor_x <= s.x + s.width) {
            s.hover = 1;
            s.glow += 15;
            if (s.glow > 125)
                s.glow = 125;
            mouse.pointer_state = 2;
        }
    }
    for (int i = 1; i <= HOT_SPOT_ROWS; i++) {
        const hot_spot& s = mouse.spots[i];
        if (s.glow > 0)
            alpha_box(s.x, s.y, s.width, s.height, s.glow, s.red, s.green, s.blue);
    }
    if (page.line_count > PAGE_LEN && chapters.transition_state == 0 &&
        in_page_window(mouse.anchor_x, mouse.anchor_y))
        mouse.pointer_state = 1;
    if (mouse.pointer_state == 1 && pressed) {
        mouse.pointer_state = 3;
        draw_pointer(px, py, SPRITE_DRAG_MARKER);
        page.top_line -= round_even((mouse.anchor_y - py) / 50.0);
        if (page.top_line < 0) {
            page.top_line = 0;
            page.scroll_offset = 0;
        }
        if (page.top_line > last) {
            page.top_line = last;
            page.scroll_offset = 0;
        }
    }
}

void button_actions()
{
    for (int i = 1; i <= 10; i++)
        if (mouse.spots[i].hover)
            start_transition(i);
    for (int i = 19; i <= 21; i++)
        if (mouse.spots[i].hover)
            start_transition(i - 8);
    if (mouse.spots[ROW_SOUND].hover && mouse.repeat_delay == 0) {
        switch_sound();
        mouse.repeat_delay = 15;
    }
    if (mouse.spots[ROW_QUIT].hover)
        quit_flag = 1;
    for (int i = 15; i <= 18; i++)
        if (mouse.spots[i].hover && i - 14 != sound.current_tune && mouse.repeat_delay == 0) {
            mouse.repeat_delay = 15;
            choose_tune(i - 14);
        }
}

}  // namespace

void load_hot_spots()
{
    int at = 0;
    for (hot_spot& s : mouse.spots)
        s = {};
    for (int sprite = 0; sprite < 5; sprite++) {
        const uint32_t* colours = sprite == SPRITE_IDLE ? idle_colours : other_colours;
        for (int k = 0; k < 256; k++)
            mouse.sprites[sprite][k / 16][k % 16] = colours[data_list[at++]];
    }
    for (int i = 1; i <= HOT_SPOT_ROWS; i++) {
        hot_spot& s = mouse.spots[i];
        s.x = data_list[at++];
        s.y = data_list[at++];
        s.width = data_list[at++];
        s.height = data_list[at++];
        s.red = data_list[at++];
        s.green = data_list[at++];
        s.blue = data_list[at++];
        s.glow = 125;
    }
}

void count_wheel_from_now()
{
    mouse.previous_wheel = plat_wheel_counter();
}

void draw_selection_highlights()
{
    const auto mark = [](int row, int red, int green, int blue) {
        const hot_spot& s = mouse.spots[row];
        alpha_box(s.x, s.y, s.width, s.height, 100, red, green, blue);
    };
    if (chapters.current_chapter >= 1 && chapters.current_chapter <= 10)
        mark(chapters.current_chapter, 120, 40, 40);
    if (sound.mute == 1)
        mark(ROW_SOUND, 190, 60, 60);
    if (chapters.current_chapter == 11)
        mark(19, 190, 60, 60);
    if (chapters.current_chapter == 12)
        mark(20, 190, 60, 60);
    if (sound.current_tune >= 1 && sound.current_tune <= 4)
        mark(sound.current_tune + 14, 170, 60, 60);
}

void mouse_step()
{
    const int px = plat_pointer_x();
    const int py = plat_pointer_y();
    bool pressed = plat_left_button() != 0;
    // The press that ended the intro is usually still held: ignore it until it is let go.
    if (!pressed)
        mouse.button_seen_released = 1;
    else if (mouse.button_seen_released == 0)
        pressed = false;

    const int L = page.line_count;
    const int last = L - PAGE_LEN;

    if (!(mouse.pointer_state == 3 && pressed)) {
        mouse.anchor_x = px;
        mouse.anchor_y = py;
    }
    mouse.pointer_state = 0;

    if (mouse.thumb_drag == 0)
        hot_spot_pass(px, py, pressed, last);
    if (!pressed)
        mouse.thumb_drag = 0;

    // The scroll bar: glow, and the thumb following the pointer while dragged.
    if ((L > PAGE_LEN && chapters.transition_state == 0 &&
         in_scroll_bar(mouse.anchor_x, mouse.anchor_y)) ||
        mouse.thumb_drag == 1) {
        mouse.thumb_glow += 10;
        if (mouse.thumb_glow > 125)
            mouse.thumb_glow = 125;
        mouse.pointer_state = 2;
        if (pressed) {
            mouse.thumb_drag = 1;
            page.scroll_offset = 0;
            const double s = (L - PAGE_LEN) / static_cast<double>(TRACK_LEN);
            page.top_line = round_even((mouse.anchor_y - TRACK_Y) * s);
            clamp_top_line(last);
        }
    }

    // Arrow buttons scroll like the keys, 3 pixels a frame.
    if (mouse.spots[ROW_ARROW_DOWN].hover && pressed) {
        if (page.top_line < last)
            page.scroll_offset -= 3;
        if (page.scroll_offset < -12) {
            page.scroll_offset += 12;
            if (page.top_line < last)
                page.top_line++;
        }
    }
    if (mouse.spots[ROW_ARROW_UP].hover && pressed) {
        if (page.top_line > 0)
            page.scroll_offset += 3;
        if (page.scroll_offset > 12) {
            page.scroll_offset -= 12;
            if (page.top_line > 0)
                page.top_line--;
        }
    }

    if (L > PAGE_LEN) {
        const double t = static_cast<double>(TRACK_LEN) / (L - PAGE_LEN);
        alpha_box(765, TRACK_Y + round_even(t * page.top_line), 13, 30, mouse.thumb_glow, 200,
                  100, 100);
    }
    draw_pointer(mouse.anchor_x, mouse.anchor_y, state_sprite[mouse.pointer_state]);

    if (pressed)
        button_actions();

    if (mouse.repeat_delay > 0)
        mouse.repeat_delay--;
    if (mouse.repeat_delay < 0)
        mouse.repeat_delay = 0;

    // Unsigned compare: events toward the user on a short page wait for a scrollable one.
    const uint32_t c = plat_wheel_counter();
    const uint32_t p = mouse.previous_wheel;
    if (c != p && (L > PAGE_LEN || c < p)) {
        // 3 x (c - p) is taken modulo 2^32 as a whole, then read as signed.
        const int32_t lines = static_cast<int32_t>(3u * (c - p));
        int64_t top = static_cast<int64_t>(page.top_line) - lines;
        if (top < 0)
            top = 0;
        if (top > last)
            top = last;
        page.top_line = static_cast<int>(top);
        mouse.previous_wheel = c;
    }

    if (L <= PAGE_LEN) {
        page.top_line = 0;
        page.scroll_offset = 0;
    }
}

void draw_pointer(int x, int y, int sprite)
{
    for (int r = 0; r < 16; r++) {
        const int row = y + r;
        if (row < 1 || row > 599)
            continue;
        uint32_t* dst = screen + row * SCREEN_W;
        for (int c = 0; c < 16; c++) {
            const int col = x + c;
            const uint32_t pixel = mouse.sprites[sprite][r][c];
            if (col >= 1 && col <= 799 && pixel != 0)
                dst[col] = pixel;
        }
    }
}
