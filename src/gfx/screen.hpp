// The screen buffer every frame is composed in, the background image, and the shared primitives.
#pragma once
#include "gfx/picture_size.hpp"

#include <cstdint>

// 0x00RRGGBB, row-major; pixel (x, y) is element y * SCREEN_W + x.
extern uint32_t screen[SCREEN_W * SCREEN_H];
extern uint32_t background[SCREEN_W * SCREEN_H];

void copy_background();
void clear_screen();
// Blends (w + 1) x (h + 1) pixels from (x, y); not clipped.
void alpha_box(int x, int y, int w, int h, int alpha, int red, int green, int blue);
