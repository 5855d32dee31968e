// The pointer's five 16x16 sprites, as codes 0..3 (transparent, outline, fill, edge); the mouse
// colours them at start-up.
#pragma once

constexpr int POINTER_SPRITES = 5;  // idle, button, scroll, drag anchor, drag marker
constexpr int SPRITE_SIZE = 16;     // pixels square
extern const unsigned char pointer_sprite_codes[POINTER_SPRITES][SPRITE_SIZE][SPRITE_SIZE];
