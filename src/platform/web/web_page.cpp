// The web edition's side of the page: numbers the page keeps for the program, and the calls
// the page and the program make to each other.
#include "platform/edition.hpp"
#include "platform/web/web_page.hpp"

#include <emscripten.h>

namespace {
// A pair of numbers from -1 to 16383 the page keeps in Module[name], or false while it has none.
bool page_pair(const char* name, int* a, int* b)
{
    const int packed = EM_ASM_INT({
        const p = Module[UTF8ToString($0)];
        const fit = (v) => Math.min(16383, Math.max(-1, v | 0)) + 1;
        return p ? fit(p[0]) * 32768 + fit(p[1]) : -1;
    }, name);
    if (packed < 0)
        return false;
    *a = packed / 32768 - 1;
    *b = packed % 32768 - 1;
    return true;
}
}  // namespace

void web_canvas_size(int* width, int* height)
{
    int w = 0, h = 0;
    if (page_pair("canvasSize", &w, &h) && w > 0 && h > 0 && w <= 8192 && h <= 8192) {
        *width = w;
        *height = h;
    }
}

// The page keeps the device pixel under the system pointer, from the canvas's corner: the
// canvas has a pixel for each device pixel, so this is a window pixel.
bool web_pointer(int* x, int* y)
{
    return page_pair("devicePointer", x, y);
}

void web_first_frame()
{
    EM_ASM({
        if (Module.firstFrame)
            Module.firstFrame();
    });
}

// Called by the page while its start card waits for the click that may start audio.
extern "C" EMSCRIPTEN_KEEPALIVE void web_prepare()
{
    sid_warm_up();
}

// The page's text mode (editions/web/text_mode.js) keeps window.veldranePage: it hears the
// chapter and tune, and hands over the chapter its link or its reader asks for.
void page_reading(int chapter, int tune, bool mute)
{
    EM_ASM({
        const page = typeof veldranePage === "object" ? veldranePage : null;
        if (page && page.reading)
            page.reading($0, $1, $2 !== 0);
    }, chapter, tune, mute ? 1 : 0);
}

int page_start_chapter()
{
    return EM_ASM_INT({
        const page = typeof veldranePage === "object" ? veldranePage : null;
        return page && page.startChapter ? page.startChapter() | 0 : 0;
    });
}

int page_take_chapter_request()
{
    return EM_ASM_INT({
        const page = typeof veldranePage === "object" ? veldranePage : null;
        return page && page.takeChapterRequest ? page.takeChapterRequest() | 0 : 0;
    });
}

void web_exit(int status)
{
    // The page sees the status in its onExit and shows the end card or the failure.
    emscripten_force_exit(status);
}
