// The local time of day.
#include "platform/platform.hpp"

#include <ctime>

void plat_time_of_day(int* hours, int* minutes, int* seconds)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this local struct, where localtime would share one static buffer between
    // all threads.
    localtime_r(&now, &local);
    *hours = local.tm_hour;
    *minutes = local.tm_min;
    *seconds = local.tm_sec;
}
