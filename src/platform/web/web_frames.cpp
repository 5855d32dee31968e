// The web edition's frame driver: one call per turn of the page's own refresh, since a page
// that never hands control back shows nothing and plays nothing.
#include "platform/platform.hpp"
#include "platform/edition.hpp"

#include <emscripten.h>

namespace {
bool (*web_frame)() = nullptr;

void web_step()
{
    if (web_frame())
        return;
    emscripten_cancel_main_loop();
    plat_exit(0);
}
}  // namespace

void plat_run_frames(bool (*frame)())
{
    web_frame = frame;
    // 0: at the browser's refresh rate; 1: never returns, the page owns the loop from here.
    emscripten_set_main_loop(web_step, 0, 1);
}
