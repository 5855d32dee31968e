// The run state the reader and the app share.
#include "reader/run_state.hpp"

#include <cstdint>

const char* magazine_title = "";
bool quit_flag = false;
int colour_phase = 0;

void advance_colour_phase()
{
    colour_phase = static_cast<int>(static_cast<uint32_t>(colour_phase) + 14u);
}
