// The DATA list, read once in order at start-up by load_hot_spots.
#pragma once
#include <array>

constexpr int DATA_LIST_SIZE = 1427;  // 5 sprites x 256 codes, then 21 rows x 7 values
extern const std::array<int, DATA_LIST_SIZE> data_list;
