// The mouse interface: hot-spot glows, buttons, page and thumb drags, wheel, and the pointer.
#include "reader/mouse.hpp"

#include "gfx/screen.hpp"
#include "music/tunes.hpp"
#include "platform/platform.hpp"
#include "reader/page_position.hpp"
#include "reader/page_renderer.hpp"
#include "reader/page_store.hpp"
#include "reader/run_state.hpp"
#include "reader/scrolling.hpp"
#include "reader/transitions.hpp"

mouse_state mouse;

namespace {

enum { SPRITE_IDLE, SPRITE_BUTTON, SPRITE_SCROLL, SPRITE_DRAG_ANCHOR, SPRITE_DRAG_MARKER };

// Pointer state to the sprite drawn at the anchor.
constexpr int state_sprite[4] = {SPRITE_IDLE, SPRITE_SCROLL, SPRITE_BUTTON, SPRITE_DRAG_ANCHOR};

constexpr uint32_t idle_colours[4] = {0, 0x111122, 0x5555BB, 0x9999CC};
constexpr uint32_t other_colours[4] = {0, 0x111144, 0x8888EE, 0xEEEEFF};

constexpr int SELECTION_ALPHA = 100;

struct pointer_input {
    int x, y;      // the live pointer
    bool pressed;  // the left button, read once for the whole step
};

bool in_page_window(int x, int y)
{
    return PAGE_X <= x && x <= PAGE_X + PAGE_W && PAGE_Y <= y && y <= PAGE_Y + PAGE_H;
}

// Open rectangle: its edges are outside.
bool in_scroll_bar(int x, int y)
{
    return THUMB_X < x && x < THUMB_X + THUMB_W && TRACK_Y < y && y < SCROLL_BAR_END;
}

bool inside(const hot_spot_row& s, int x, int y)
{
    return s.y <= y && y <= s.y + s.height && s.x <= x && x <= s.x + s.width;
}

void cap_glow(int& glow)
{
    if (glow > GLOW_MAX)
        glow = GLOW_MAX;
}

// Down by `step` a frame, never below 0.
void count_down(int& value, int step)
{
    if (value > 0)
        value -= step;
    if (value < 0)
        value = 0;
}

pointer_input read_pointer()
{
    pointer_input in{plat_pointer_x(), plat_pointer_y(), plat_left_button() != 0};
    // The press that ended the intro is usually still held: ignore it until it is let go.
    if (!in.pressed)
        mouse.button_seen_released = true;
    else if (!mouse.button_seen_released)
        in.pressed = false;
    return in;
}

// The anchor stays where a page drag began until the drag ends, and otherwise follows.
void place_anchor(const pointer_input& in)
{
    if (mouse.pointer_state == POINTER_DRAG_PAGE && in.pressed)
        return;
    mouse.anchor_x = in.x;
    mouse.anchor_y = in.y;
}

// Each hot-spot's hover flag and glow: the glow rises while the anchor is inside, else fades.
void test_hot_spots()
{
    for (int i = 1; i <= HOT_SPOT_ROWS; i++) {
        hot_spot& s = mouse.spots[i];
        s.hover = false;
        count_down(s.glow, GLOW_FALL);
        if (inside(hot_spot_rows[i], mouse.anchor_x, mouse.anchor_y)) {
            s.hover = true;
            s.glow += GLOW_RISE;
            cap_glow(s.glow);
            mouse.pointer_state = POINTER_BUTTON;
        }
    }
}

void draw_glows()
{
    for (int i = 1; i <= HOT_SPOT_ROWS; i++) {
        const hot_spot_row& r = hot_spot_rows[i];
        if (const int glow = mouse.spots[i].glow; glow > 0)
            alpha_box(r.x, r.y, r.width, r.height, glow, r.red, r.green, r.blue);
    }
}

// Pressed in the page window of a page that scrolls, the page runs by the pointer's distance
// from the anchor.
void drag_page_step(const pointer_input& in)
{
    if (page_scrolls() && chapters.blinds == blinds_state::idle &&
        in_page_window(mouse.anchor_x, mouse.anchor_y))
        mouse.pointer_state = POINTER_SCROLL;
    if (mouse.pointer_state != POINTER_SCROLL || !in.pressed)
        return;
    mouse.pointer_state = POINTER_DRAG_PAGE;
    draw_pointer(in.x, in.y, SPRITE_DRAG_MARKER);
    drag_page(mouse.anchor_y - in.y);
}

// Skipped while the thumb is dragged.
void hot_spot_pass(const pointer_input& in)
{
    count_down(mouse.thumb_glow, THUMB_GLOW_FALL);
    test_hot_spots();
    draw_glows();
    drag_page_step(in);
}

// Over the bar the thumb glows; pressed there, the thumb follows the pointer until released.
void scroll_bar_step(const pointer_input& in)
{
    const bool over_bar = page_scrolls() && chapters.blinds == blinds_state::idle &&
                          in_scroll_bar(mouse.anchor_x, mouse.anchor_y);
    if (!over_bar && !mouse.thumb_drag)
        return;
    mouse.thumb_glow += THUMB_GLOW_RISE;
    cap_glow(mouse.thumb_glow);
    mouse.pointer_state = POINTER_BUTTON;
    if (in.pressed) {
        mouse.thumb_drag = true;
        follow_track(mouse.anchor_y);
    }
}

void arrow_buttons(bool pressed)
{
    if (mouse.spots[ROW_ARROW_DOWN].hover && pressed)
        scroll_toward_end();
    if (mouse.spots[ROW_ARROW_UP].hover && pressed)
        scroll_toward_start();
}

void button_actions()
{
    for (int i = ROW_CHAPTER_1; i < ROW_CHAPTER_1 + COLUMN_CHAPTERS; i++)
        if (mouse.spots[i].hover)
            start_transition(i - ROW_CHAPTER_1 + 1);
    for (int i = ROW_FIRST_TAB; i < ROW_FIRST_TAB + TAB_CHAPTERS; i++)
        if (mouse.spots[i].hover)
            start_transition(i - ROW_FIRST_TAB + FIRST_TAB_CHAPTER);
    if (mouse.spots[ROW_SOUND].hover && mouse.repeat_delay == 0) {
        switch_sound();
        mouse.repeat_delay = BUTTON_REPEAT_FRAMES;
    }
    if (mouse.spots[ROW_QUIT].hover)
        quit_flag = true;
    for (int i = ROW_TUNE_1; i < ROW_TUNE_1 + TUNE_COUNT; i++) {
        const int tune = i - ROW_TUNE_1 + 1;
        if (mouse.spots[i].hover && tune != sound.current_tune && mouse.repeat_delay == 0) {
            mouse.repeat_delay = BUTTON_REPEAT_FRAMES;
            choose_tune(tune);
        }
    }
}

// Unsigned compare: events toward the user on a short page wait for a scrollable one.
void wheel_step()
{
    const uint32_t c = plat_wheel_counter();
    const uint32_t p = mouse.previous_wheel;
    if (c == p || !(page_scrolls() || c < p))
        return;
    turn_wheel(c - p);
    mouse.previous_wheel = c;
}

}  // namespace

void load_hot_spots()
{
    for (int sprite = 0; sprite < POINTER_SPRITES; sprite++) {
        const uint32_t* colours = sprite == SPRITE_IDLE ? idle_colours : other_colours;
        for (int r = 0; r < SPRITE_SIZE; r++)
            for (int c = 0; c < SPRITE_SIZE; c++)
                mouse.sprites[sprite][r][c] = colours[pointer_sprite_codes[sprite][r][c]];
    }
    // Every hot-spot flashes at full glow on the first frame.
    for (hot_spot& s : mouse.spots)
        s = {};
    for (int i = 1; i <= HOT_SPOT_ROWS; i++)
        mouse.spots[i].glow = GLOW_MAX;
}

void count_wheel_from_now()
{
    mouse.previous_wheel = plat_wheel_counter();
}

void draw_selection_highlights()
{
    const auto mark = [](int row, int red, int green, int blue) {
        const hot_spot_row& r = hot_spot_rows[row];
        alpha_box(r.x, r.y, r.width, r.height, SELECTION_ALPHA, red, green, blue);
    };
    const int chapter = chapters.current_chapter;
    if (chapter >= 1 && chapter <= COLUMN_CHAPTERS)
        mark(ROW_CHAPTER_1 + chapter - 1, 120, 40, 40);
    if (sound.mute)
        mark(ROW_SOUND, 190, 60, 60);
    // The last tab is never marked.
    if (chapter >= FIRST_TAB_CHAPTER && chapter < CHAPTER_COUNT)
        mark(ROW_FIRST_TAB + chapter - FIRST_TAB_CHAPTER, 190, 60, 60);
    mark(ROW_TUNE_1 + sound.current_tune - 1, 170, 60, 60);
}

// In the order the step runs: the pointer, the hot-spot pass, the scroll bar, the arrows, the
// thumb glow and the pointer sprite, the button actions, the repeat delay, the wheel.
void mouse_step()
{
    const pointer_input in = read_pointer();
    place_anchor(in);
    mouse.pointer_state = POINTER_IDLE;
    if (!mouse.thumb_drag)
        hot_spot_pass(in);
    if (!in.pressed)
        mouse.thumb_drag = false;
    scroll_bar_step(in);
    arrow_buttons(in.pressed);
    blend_thumb_box(mouse.thumb_glow, 200, 100, 100);
    draw_pointer(mouse.anchor_x, mouse.anchor_y, state_sprite[mouse.pointer_state]);
    if (in.pressed)
        button_actions();
    count_down(mouse.repeat_delay, 1);
    wheel_step();
    hold_short_page();
}

void draw_pointer(int x, int y, int sprite)
{
    for (int r = 0; r < SPRITE_SIZE; r++) {
        const int row = y + r;
        if (row < 1 || row > SCREEN_H - 1)
            continue;
        uint32_t* dst = screen + row * SCREEN_W;
        for (int c = 0; c < SPRITE_SIZE; c++) {
            const int col = x + c;
            const uint32_t pixel = mouse.sprites[sprite][r][c];
            if (col >= 1 && col <= SCREEN_W - 1 && pixel != 0)
                dst[col] = pixel;
        }
    }
}
