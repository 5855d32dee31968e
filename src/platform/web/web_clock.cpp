// The web edition's clock, which the browser tests may hold still.
#include "platform/platform.hpp"
#include "platform/web/web_page.hpp"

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
