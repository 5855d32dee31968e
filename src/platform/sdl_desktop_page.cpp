// The desktop edition has no page around it: nobody to tell what is read, nobody asking.
#include "platform/platform.hpp"

void plat_reading(int, int, bool) {}

int plat_start_chapter()
{
    return 0;
}

int plat_take_chapter_request()
{
    return 0;
}
