// The web edition's side of the display: the canvas the page fits, the page's own input read
// once a frame, and the end handed to the page.
#include "platform/edition.hpp"
#include "platform/web/web_page.hpp"

#include <SDL.h>
#include <emscripten.h>

namespace {
bool first_shown = false;

// A WebGL context the browser took back and has given again holds nothing that was made on it:
// the drawing is made again, and the next picture goes up whole. The page hears if it cannot be.
void take_restored_context(SDL_Window* window)
{
    const bool restored = EM_ASM_INT({
        const restored = Module['glRestored'];
        Module['glRestored'] = false;
        return restored ? 1 : 0;
    }) != 0;
    if (!restored)
        return;
    close_presentation();
    if (open_presentation(window, false) != presentation_kind::none)
        return;
    EM_ASM({
        if (Module.glGone)
            Module.glGone();
    });
}

// The canvas takes the device size the page fits it to, so the picture is scaled here, exactly,
// and never again by the browser.
void fit_window(SDL_Window* window)
{
    take_restored_context(window);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    int wanted_w = w, wanted_h = h;
    web_canvas_size(&wanted_w, &wanted_h);
    if (wanted_w == w && wanted_h == h)
        return;
    SDL_SetWindowSize(window, wanted_w, wanted_h);
    take_window_change();
}

// The page's own reading of the pointer: SDL's rounds it to whole CSS pixels.
void take_pointer()
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    int x = 0, y = 0;
    if (!web_pointer(&x, &y))
        return;
    window_to_picture(presentation_fit(), x, y, &motion.motion.x, &motion.motion.y);
    input_take_event(motion);
}
}  // namespace

// The canvas starts as the picture, 1:1; the page fits it to the window.
void edition_window_size(int, int, int* width, int* height)
{
    web_input_open();
    *width = SCREEN_W;
    *height = SCREEN_H;
}

void edition_frame(SDL_Window* window, bool picture_shown)
{
    take_pointer();
    web_take_input();
    if (picture_shown && !first_shown) {
        web_first_frame();
        first_shown = true;
    }
    fit_window(window);
}

void edition_exit(int status, bool)
{
    web_exit(status);
}
