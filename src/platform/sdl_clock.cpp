// Clock, sleep and the local time of day.
#include "platform/platform.hpp"

#include <SDL.h>
#include <chrono>
#include <ctime>

double plat_clock()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void plat_sleep_ms(int ms)
{
    if (ms > 0)
        SDL_Delay(static_cast<Uint32>(ms));
}

void plat_time_of_day(int* hours, int* minutes, int* seconds)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    *hours = local.tm_hour;
    *minutes = local.tm_min;
    *seconds = local.tm_sec;
}
