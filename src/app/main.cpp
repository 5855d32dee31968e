// Program entry: no arguments are read, nothing is printed.
#include "app/app.hpp"
#include "platform/platform.hpp"

// On Windows SDL's flags rename main to SDL_main, which SDL's own WinMain calls by its C name.
#if defined(main)
extern "C" int main(int, char*[])
#else
int main()
#endif
{
    start_up();
    // A loop on a desktop; in a browser the page calls each frame and the run ends in plat_exit.
    plat_run_frames(magazine_frame);
    plat_shutdown();
    plat_exit(0);
}
