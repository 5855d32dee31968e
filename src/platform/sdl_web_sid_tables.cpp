// The SID emulation's tables in a browser: no threads, so the page has them built while its
// start card waits.
#include "platform/sdl_kit.hpp"

namespace {
bool built = false;
}

void sid_warm_up()
{
    if (!built)
        sid_build_filter_tables();
    built = true;
}

void sid_wait_warm_up() {}
