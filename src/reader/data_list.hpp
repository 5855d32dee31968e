// The DATA list, read once in order at start-up by load_hot_spots.
#pragma once
#include "reader/hot_spot_rows.hpp"

#include <array>

constexpr int POINTER_SPRITES = 5;  // idle, button, scroll, drag anchor, drag marker
constexpr int SPRITE_SIZE = 16;     // pixels square
constexpr int SPRITE_CODES = POINTER_SPRITES * SPRITE_SIZE * SPRITE_SIZE;
constexpr int HOT_SPOT_VALUES = 7;  // x, y, width, height, red, green, blue
// The sprites' codes, then the hot-spot rows' values.
constexpr int DATA_LIST_SIZE = SPRITE_CODES + HOT_SPOT_ROWS * HOT_SPOT_VALUES;
extern const std::array<int, DATA_LIST_SIZE> data_list;
