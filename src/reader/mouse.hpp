// The pointer, the 21 hot-spots painted on the background, and every mouse action.
#pragma once
#include "reader/hot_spot_rows.hpp"

#include <cstdint>

struct hot_spot {
    int x = 0, y = 0, width = 0, height = 0;
    int glow = 0;
    int red = 0, green = 0, blue = 0;
    int hover = 0;
};

struct mouse_state {
    hot_spot spots[HOT_SPOT_ROWS + 1];  // 1..21
    uint32_t sprites[5][16][16] = {};   // idle, button, scroll, drag anchor, drag marker
    int pointer_state = 0;
    int anchor_x = 0, anchor_y = 0;
    int thumb_glow = 0;
    int thumb_drag = 0;
    int repeat_delay = 0;
    uint32_t previous_wheel = 0;
    int button_seen_released = 0;  // the press that left the intro is ignored until released
};
extern mouse_state mouse;

void load_hot_spots();
// The wheel counter as it reads now is the one the mouse step measures turns from.
void count_wheel_from_now();
void draw_selection_highlights();
void mouse_step();
void draw_pointer(int x, int y, int sprite);
