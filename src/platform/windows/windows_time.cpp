// The local time of day, and the system timer's resolution while the display is open.
#include "platform/platform.hpp"
#include "platform/edition.hpp"

#include <ctime>
#include <windows.h>
#include <timeapi.h>

namespace {
bool fine_timer = false;
}

void plat_time_of_day(int* hours, int* minutes, int* seconds)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    *hours = local.tm_hour;
    *minutes = local.tm_min;
    *seconds = local.tm_sec;
}

// Windows sleeps in steps of its timer tick, 15.6 ms unless asked: the 1 ms sleep and the
// frame pacing need 1 ms while the display is open; the setting is given back after.
void clock_fine_timer(bool on)
{
    if (on == fine_timer)
        return;
    if (on)
        timeBeginPeriod(1);
    else
        timeEndPeriod(1);
    fine_timer = on;
}
