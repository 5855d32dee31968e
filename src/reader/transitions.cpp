// Chapter state and the blinds: close the page window, load the chosen chapter, open again.
#include "reader/transitions.hpp"

#include "gfx/screen.hpp"
#include "reader/page_renderer.hpp"
#include "reader/page_store.hpp"

chapter_state chapters;

void start_transition(int chapter)
{
    if (chapters.blinds != blinds_state::idle || chapter == chapters.current_chapter)
        return;
    chapters.current_chapter = chapter;
    chapters.blinds = blinds_state::closing;
    chapters.blind_extent = 1;
}

void open_chapter(int chapter)
{
    chapters.current_chapter = chapter;
    chapters.blinds = blinds_state::idle;
    chapters.blind_extent = 0;
    load_chapter(chapter);
}

void step_transition()
{
    // Rows from the window's top edge down and from the row below its bottom edge up, two at
    // a time, across the window's columns.
    for (int top = PAGE_Y, bottom = PAGE_Y + PAGE_H + 1; top <= PAGE_Y + chapters.blind_extent;
         top += 2, bottom -= 2) {
        uint32_t* a = screen + top * SCREEN_W;
        uint32_t* b = screen + bottom * SCREEN_W;
        for (int x = PAGE_X; x <= PAGE_X + PAGE_W; x++) {
            a[x] = 0;
            b[x] = 0;
        }
    }

    // Opening is tested first, so the closing step that turns round does not also open.
    if (chapters.blinds == blinds_state::opening) {
        chapters.blind_extent -= BLIND_STEP;
        if (chapters.blind_extent <= 0)
            chapters.blinds = blinds_state::idle;
    }
    if (chapters.blinds == blinds_state::closing) {
        chapters.blind_extent += BLIND_STEP;
        if (chapters.blind_extent > PAGE_H) {
            chapters.blinds = blinds_state::opening;
            chapters.blind_extent = PAGE_H;
            load_chapter(chapters.current_chapter);
        }
    }
}
