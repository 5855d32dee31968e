// The intro's state, its two text sets, and the frame loop that runs until ESC or a click.
#include "intro/intro.hpp"

#include "assets/assets.hpp"
#include "assets/content.hpp"
#include "frame/frame_steps.hpp"
#include "gfx/screen.hpp"
#include "intro/bars_logo.hpp"
#include "intro/intro_font.hpp"
#include "input/hidden_chord.hpp"
#include "input/key_state.hpp"
#include "platform/platform.hpp"

#include <cctype>
#include <cmath>
#include <cstdint>

intro_state intro;
intro_text_set intro_texts;

// Every scroller text starts with an empty strip the text then enters from the right.
static const std::string scroller_lead(61, ' ');

static void upper_case(std::string& s)
{
    for (char& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

void prepare_intro_texts()
{
    for (int n = 0; n < INTRO_TITLE_LINES; n++)
        intro_texts.title[n] = intro_normal_lines[n];
    intro_texts.scroller = scroller_lead;
    for (const char* piece : intro_normal_pieces)
        intro_texts.scroller += piece;
    for (std::string& line : intro_texts.title)
        upper_case(line);
    upper_case(intro_texts.scroller);
}

// The alternative set is stored in upper case and used as stored.
static void switch_to_alternative_set()
{
    intro.alternative_set = true;
    for (int n = 0; n < INTRO_TITLE_LINES; n++)
        intro_texts.title[n] = intro_alt_lines[n];
    intro_texts.scroller = scroller_lead;
    for (const char* piece : intro_alt_pieces)
        intro_texts.scroller += piece;
    intro.scroll_index = 1;
    intro.scroll_offset = 0.0;
}

void start_intro()
{
    plat_sid_play(intro_sid.data, intro_sid.size, 2);
    plat_sid_resume();
}

bool step_intro()
{
    // Both are read on every pass; ESC counts only as a fresh press.
    const bool esc = key_fresh_press(KEY_ESC);
    const int button = plat_left_button();
    if (esc || button != 0)
        return false;

    const double t = plat_clock();
    intro.previous_bar_y = intro.bar_y;
    intro.bar_y = 85.0 * std::sin(4.0 * t) + 130.0;
    intro.bar_moving_down = intro.bar_y > intro.previous_bar_y;

    draw_colour_bands();
    draw_intro_layer();
    step_scroller();
    show_step(screen);
    clear_screen();

    // The chord is queried on every pass, even once the hidden set is showing.
    const bool chord = hidden_chord_held();
    if (!intro.alternative_set && chord)
        switch_to_alternative_set();
    return true;
}

void end_intro()
{
    plat_sid_stop();
    plat_sleep_ms(50);
}

