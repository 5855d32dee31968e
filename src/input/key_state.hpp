// The key state word every key test of the program reads, built from the kit's raw facts.
#pragma once
#include "platform/platform.hpp"

#include <cstdint>

// Bit 15 while the key is down, bit 0 when it went down since the previous query of that key
// (this query clears it).
uint16_t read_key(plat_key key);
// Down now and gone down since the previous query: the word is exactly 0x8001. A key that stays
// held after its press was reported once reads 0x8000 and is no fresh press.
bool key_fresh_press(plat_key key);
