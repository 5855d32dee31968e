// The pointer, the 21 hot-spots painted on the background, and every mouse action.
#pragma once
#include "reader/hot_spot_rows.hpp"
#include "reader/pointer_sprites.hpp"

#include <cstdint>

constexpr int GLOW_MAX = 125;          // a hot-spot's glow (its box's alpha) at full
constexpr int GLOW_RISE = 15;          // per frame under the pointer: full from 0 in ten frames
constexpr int GLOW_FALL = 2;           // per frame once the pointer has left
constexpr int THUMB_GLOW_RISE = 10;    // per frame over the scroll bar or while dragging it
constexpr int THUMB_GLOW_FALL = 5;     // per frame in the hot-spot pass
constexpr int BUTTON_REPEAT_FRAMES = 15;  // held on the sound button, it switches this often

// What the pointer is over, rebuilt every frame; it picks the sprite.
enum pointer_state_value {
    POINTER_IDLE = 0,       // over nothing
    POINTER_SCROLL = 1,     // over the page window of a page that scrolls
    POINTER_BUTTON = 2,     // over a hot-spot or the scroll bar, or dragging the thumb
    POINTER_DRAG_PAGE = 3,  // dragging the page
};

// A hot-spot's state; its place and glow colour are its row of hot_spot_rows.
struct hot_spot {
    int glow = 0;
    bool hover = false;
};

struct mouse_state {
    hot_spot spots[HOT_SPOT_ROWS + 1];  // 1..HOT_SPOT_ROWS, as hot_spot_rows
    uint32_t sprites[POINTER_SPRITES][SPRITE_SIZE][SPRITE_SIZE] = {};
    int pointer_state = POINTER_IDLE;
    int anchor_x = 0, anchor_y = 0;
    int thumb_glow = 0;
    bool thumb_drag = false;
    int repeat_delay = 0;
    uint32_t previous_wheel = 0;
    bool button_seen_released = false;  // the press that left the intro is ignored until released
};
extern mouse_state mouse;

void load_hot_spots();
// The wheel counter as it reads now is the one the mouse step measures turns from.
void count_wheel_from_now();
void draw_selection_highlights();
void mouse_step();
void draw_pointer(int x, int y, int sprite);
