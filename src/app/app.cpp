// Start-up in its order, the intro hook, the change-over and the reader loop.
#include "app/app.hpp"

#include "assets/assets.hpp"
#include "frame/frame_steps.hpp"
#include "gfx/screen.hpp"
#include "intro/bars_logo.hpp"
#include "intro/intro.hpp"
#include "intro/intro_font.hpp"
#include "input/key_state.hpp"
#include "music/tunes.hpp"
#include "platform/platform.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/page_renderer.hpp"
#include "reader/page_store.hpp"
#include "reader/reader_frame.hpp"
#include "reader/text_font.hpp"
#include "reader/ticker.hpp"
#include "reader/transitions.hpp"

#include "issue_facts.hpp"

#include <string>

namespace {

enum class run_phase { not_started, intro, reader, ended };
run_phase phase = run_phase::not_started;

// What the page around the program was last told, and a chapter it asked for that waits for
// the blinds to finish.
struct page_link_state {
    bool told = false;
    int chapter = 0;
    int tune = 0;
    bool mute = false;
    int asked_chapter = 0;
};
page_link_state page_link;

bool is_chapter(int chapter)
{
    return chapter >= 1 && chapter <= CHAPTER_COUNT;
}

void follow_page_request()
{
    if (const int chapter = plat_take_chapter_request(); is_chapter(chapter))
        page_link.asked_chapter = chapter;
    if (page_link.asked_chapter != 0 && chapters.blinds == blinds_state::idle) {
        start_transition(page_link.asked_chapter);
        page_link.asked_chapter = 0;
    }
}

void tell_page_reading()
{
    if (page_link.told && page_link.chapter == chapters.current_chapter &&
        page_link.tune == sound.current_tune && page_link.mute == sound.mute)
        return;
    page_link.told = true;
    page_link.chapter = chapters.current_chapter;
    page_link.tune = sound.current_tune;
    page_link.mute = sound.mute;
    plat_reading(page_link.chapter, page_link.tune, page_link.mute);
}
}  // namespace

void open_display()
{
    if (!plat_open_display())
        plat_exit(-1);
    // One wheel event is one step of the counter, counted from 0 whatever the kit held.
    plat_set_wheel(1, 0);
    count_wheel_from_now();
}

void start_up()
{
    static const std::string title = std::string(PROGRAM_TITLE) + " " + std::to_string(ISSUE_NUMBER);
    magazine_title = title.c_str();
    build_logo();
    prepare_intro_texts();
    build_intro_font();
    set_tune_credits();
    attach_tune_modules();
    page.line_count = MAX_PAGE_LINES;
    init_content();
    build_ticker_text();
    load_hot_spots();
    open_display();
    build_text_font();
    decode_background();
    load_chapter(chapters.current_chapter);
    plat_hide_pointer();
    phase = run_phase::not_started;
    page_link = {};
    frame_steps = {};
}

namespace {

// SID off, the first tune on; the wheel turned during the intro does not scroll the first page.
// The pause in between is no time the reader lost: its steps count from its first frame.
// A page that links to a chapter has the reader open on it.
void change_over()
{
    end_intro();
    if (const int chapter = plat_start_chapter(); is_chapter(chapter))
        open_chapter(chapter);
    play_tune(sound.current_tune);
    count_wheel_from_now();
    restart_steps();
}
}  // namespace

bool magazine_step()
{
    switch (phase) {
    case run_phase::not_started:
        start_intro();
        phase = run_phase::intro;
        [[fallthrough]];
    case run_phase::intro:
        if (step_intro())
            return true;
        change_over();
        phase = run_phase::reader;
        [[fallthrough]];
    case run_phase::reader:
        if (reader_should_end()) {
            phase = run_phase::ended;
            return false;
        }
        follow_page_request();
        reader_frame();
        tell_page_reading();
        return true;
    case run_phase::ended:
        break;
    }
    return false;
}

bool magazine_frame()
{
    return magazine_frame_noting_steps(nullptr);
}

bool magazine_frame_noting_steps(void (*note_step)())
{
    if (phase == run_phase::ended)
        return false;
    const int due = steps_due(plat_refresh_clock());
    if (due == 0) {
        plat_present(nullptr);
        return true;
    }
    bool more = true;
    for (int i = 0; i < due && more; i++) {
        begin_step(i == due - 1);
        if (note_step != nullptr)
            note_step();
        more = magazine_step();
        if (!steps_counting())
            break;
    }
    end_steps();
    return more;
}

