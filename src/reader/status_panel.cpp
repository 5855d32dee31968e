// The status panel: lines drawn straight onto the painted panel, labels and values alternating.
#include "reader/status_panel.hpp"

#include "music/tunes.hpp"
#include "platform/platform.hpp"
#include "reader/page_store.hpp"
#include "reader/run_state.hpp"
#include "reader/text_font.hpp"
#include "reader/transitions.hpp"

#include "issue_facts.hpp"

#include <cstdio>

namespace {

constexpr const char* LABEL_VIEWING = "VIEWING:";
constexpr const char* LABEL_MODULE = "MODULE PLAYING:";
constexpr const char* TEXT_SOUND_OFF = "Sound is switched off.";
constexpr const char* LABEL_COMPOSER = "COMPOSED BY:";
constexpr const char* LABEL_TIME = "SYSTEM TIME: ";

// The lines' clip, and the title's place and clip above them.
constexpr int PANEL_LEFT = STATUS_PANEL[0], PANEL_TOP = STATUS_PANEL[1], PANEL_RIGHT = STATUS_PANEL[2],
              PANEL_BOTTOM = STATUS_PANEL[3];
// Clip ends are inclusive, so 282 to 502 holds 24 whole glyphs of 9 pixels and the first 5 columns
// of a 25th; a longer title is cut there.
constexpr int TITLE_X = 282, TITLE_Y = 40, TITLE_RIGHT = 502, TITLE_BOTTOM = 55;

// Variants 9 and 10 paint ink only, so the panel shows between the strokes. This relies on the
// background being copied afresh before the panel is drawn, or old clock digits would show through
// new ones.
constexpr int LABEL = 10;  // bright yellow
constexpr int VALUE = 9;   // orange

void panel_line(int y, const char* text, int variant)
{
    draw_text(PANEL_LEFT, y, text, PANEL_LEFT, PANEL_RIGHT, PANEL_TOP, PANEL_BOTTOM, variant);
}

}  // namespace

void draw_status_panel()
{
    draw_text(TITLE_X, TITLE_Y, magazine_title, TITLE_X, TITLE_RIGHT, TITLE_Y, TITLE_BOTTOM, LABEL);
    panel_line(61, LABEL_VIEWING, LABEL);
    panel_line(74, CHAPTER_NAMES[chapters.current_chapter], VALUE);
    panel_line(87, LABEL_MODULE, LABEL);
    // The entry is looked up even when muted, so current_tune must be a valid index then too.
    const tune_entry& tune = sound.tunes[sound.current_tune];
    if (sound.mute) {
        panel_line(101, TEXT_SOUND_OFF, VALUE);
    } else {
        panel_line(101, tune.title, VALUE);
        panel_line(114, LABEL_COMPOSER, LABEL);
        panel_line(127, tune.composer, VALUE);
    }

    int hours = 0, minutes = 0, seconds = 0;
    plat_time_of_day(&hours, &minutes, &seconds);
    char line[40];
    // Label 13, time 8 and terminator 1 take 22 of the 40 bytes; 7:05:09 reads 07:05:09.
    std::snprintf(line, sizeof line, "%s%02d:%02d:%02d", LABEL_TIME, hours, minutes, seconds);
    panel_line(CLOCK_ROW, line, LABEL);
}
