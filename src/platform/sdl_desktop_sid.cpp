// The SID emulation on a desktop: the engine runs on SDL's audio thread, off the frame thread
// already, and its tables are built by a throwaway engine on a thread of its own while the
// display opens, which spares the intro that wait.
#include "platform/sdl_kit.hpp"

#include <thread>

namespace {
std::thread table_builder;
}

void sid_warm_up()
{
    if (!table_builder.joinable())
        table_builder = std::thread(sid_build_filter_tables);
}

void sid_wait_warm_up()
{
    if (table_builder.joinable())
        table_builder.join();
}

bool sid_elsewhere_play(const void*, size_t, int)
{
    return false;
}

int sid_elsewhere_take(int16_t*, int)
{
    return 0;
}

void sid_elsewhere_stop() {}
