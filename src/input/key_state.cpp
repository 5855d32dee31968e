// One place builds the key state word, whatever kit reports the keys.
#include "input/key_state.hpp"

uint16_t read_key(plat_key key)
{
    uint16_t word = plat_key_down(key) ? 0x8000 : 0;
    if (plat_key_went_down(key))
        word |= 0x0001;
    return word;
}

bool key_fresh_press(plat_key key)
{
    return read_key(key) == 0x8001;
}
