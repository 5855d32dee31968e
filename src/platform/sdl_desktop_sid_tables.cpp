// The SID emulation's tables on a desktop: a throwaway build on a thread of its own while the
// display opens spares the intro that wait.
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
