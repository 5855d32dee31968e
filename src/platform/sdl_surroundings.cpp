// The program's calls to what only some editions have around them: a page that hears what is
// read and asks for chapters, a finger's swipe, a sleep. Where the edition has none, nobody
// listens, nobody asks, no finger swipes, and the page's refresh paces instead of a sleep.
#include "platform/edition.hpp"
#include "platform/platform.hpp"

void plat_reading(int chapter, int tune, bool mute)
{
    if constexpr (display_side::page)
        page_reading(chapter, tune, mute);
}

int plat_start_chapter()
{
    if constexpr (display_side::page)
        return page_start_chapter();
    return 0;
}

int plat_take_chapter_request()
{
    if constexpr (display_side::page)
        return page_take_chapter_request();
    return 0;
}

bool plat_swipe(int* start_x, int* start_y, int* x, int* y)
{
    if constexpr (display_side::swipes)
        return edition_swipe(start_x, start_y, x, y);
    return false;
}

void plat_sleep_ms(int ms)
{
    if constexpr (display_side::sleeps)
        edition_sleep_ms(ms);
}
