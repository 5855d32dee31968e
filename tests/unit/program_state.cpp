#include "program_state.hpp"

#include "fake_platform.hpp"
#include "frame/frame_steps.hpp"
#include "gfx/screen.hpp"
#include "intro/intro.hpp"
#include "music/tunes.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/run_state.hpp"
#include "reader/ticker.hpp"
#include "reader/touch.hpp"
#include "reader/transitions.hpp"

#include <gtest/gtest.h>

#include <algorithm>

// ProgramState.ResetNamesEveryFileScopeVariable holds this file to every variable at file
// scope in src/ (the platform aside: the tests run on the fake one). Those not reset here:
// - phase, page_link (app.cpp): start_up sets them, and nothing reaches them before it;
// - colour_variants, glyph_sheet, transparent_index, painted_cells, ink_masks (text_font.cpp),
//   glyph_masks (intro_font.cpp), logo_pixels (bars_logo.cpp): tables built whole by
//   build_text_font, build_text_font_from, build_intro_font and build_logo, which every test
//   that draws with them calls first.
void reset_program_state()
{
    fake_reset();
    frame_steps = {};
    magazine_title = "";
    quit_flag = false;
    colour_phase = 0;
    intro = {};
    intro_texts = {};
    sound = {};
    chapters = {};
    page = {};
    position = {};
    mouse = {};
    touch = {};
    ticker = {};
    // content_table, line_colours and line_rules as the embedded issue fills them.
    init_content();
    std::fill(std::begin(screen), std::end(screen), 0u);
    std::fill(std::begin(background), std::end(background), 0u);
}

namespace {
// Before every test, whatever its fixture: a test cannot start from what another left.
struct reset_before_each_test : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { reset_program_state(); }
};
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new reset_before_each_test);
    return true;
}();
}  // namespace
