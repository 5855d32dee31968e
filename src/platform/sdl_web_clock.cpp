// The web edition's clock, which the browser tests may hold still, and no sleep: a browser
// cannot sleep on its page's thread, only spin, and its refresh paces the frames.
#include "platform/platform.hpp"
#include "platform/sdl_web.hpp"

#include <chrono>

double web_clock_held = -1.0;

double plat_refresh_clock()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double plat_clock()
{
    if (web_clock_held >= 0.0)
        return web_clock_held;
    return plat_refresh_clock();
}

void plat_sleep_ms(int) {}
