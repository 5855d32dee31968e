// The K+V+Z chord that opens the intro's hidden text set.
#include "input/hidden_chord.hpp"

#include "input/key_state.hpp"
#include "platform/platform.hpp"

#include <cstdint>

bool hidden_chord_held()
{
    const int16_t k = static_cast<int16_t>(read_key(KEY_K));
    const int16_t v = static_cast<int16_t>(read_key(KEY_V));
    const int16_t z = static_cast<int16_t>(read_key(KEY_Z));
    return (int32_t(k) & int32_t(v) & int32_t(z)) != 0;
}
