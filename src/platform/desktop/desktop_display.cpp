// The desktop's side of the display: a window over the whole desktop, and an ordinary end of
// the process.
#include "platform/edition.hpp"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void edition_window_size(int desktop_w, int desktop_h, int* width, int* height)
{
    *width = desktop_w;
    *height = desktop_h;
}

void edition_exit(int status, bool audio_stuck)
{
    if (audio_stuck) {
        // exit() would flush every stdio stream, the stuck device's file among them.
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(status);
    }
    std::exit(status);
}
