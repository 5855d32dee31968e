// The desktop's clock and sleep.
#include "platform/edition.hpp"
#include "platform/platform.hpp"

#include <SDL.h>
#include <chrono>

// Gives time as fractional seconds on the steady clock, whose zero point is arbitrary, and sleeps
// only for positive millisecond counts.
double plat_clock()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double plat_refresh_clock()
{
    return plat_clock();
}

void edition_sleep_ms(int ms)
{
    if (ms > 0)
        SDL_Delay(static_cast<Uint32>(ms));
}
