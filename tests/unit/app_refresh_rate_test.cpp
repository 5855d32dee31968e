// The magazine moves as fast on every display: 60 steps a second of the clock, at any refresh
// rate and on a display that misses refreshes.
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "frame/frame_steps.hpp"
#include "reader/page_position.hpp"
#include "reader/ticker.hpp"
#include "reader/transitions.hpp"
#include "program_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// What every display must give: 60 steps a second of the clock.
constexpr int STEPS_A_SECOND = 60;

struct display_case {
    const char* name;
    double hz;
    int missed_every;  // every Nth refresh is missed (0: none), so the next comes a period late
};

const display_case displays[] = {
    {"60 Hz", 60, 0},   {"75 Hz", 75, 0},   {"120 Hz", 120, 0},
    {"144 Hz", 144, 0}, {"240 Hz", 240, 0}, {"50 Hz", 50, 0},
    {"30 Hz", 30, 0},   {"60 Hz missing every third refresh", 60, 3},
    {"144 Hz missing every fifth refresh", 144, 5},
};

struct run_record {
    int refreshes = 0;
    int pictures = 0;  // refreshes that showed a new picture
    double seconds = 0.0;  // from the reader's first refresh to its last
};

// Starts a run on the display, leaves the intro at once, then calls `scene` at every refresh of
// the reader (with the seconds since its first) until it returns false.
run_record run_reader(const display_case& d, const std::function<bool(double)>& scene)
{
    reset_program_state();
    start_up();
    fake.refresh_period = 1.0 / d.hz;
    fake.left_button = 1;
    run_record record;
    double reader_start = -1.0;
    int presents_before = 0;
    fake.on_present = [&] {
        fake.left_button = 0;
        if (d.missed_every > 0 && fake.refreshes % d.missed_every == 0)
            fake.refresh_clock += fake.refresh_period;
        const bool picture = fake.presents != presents_before;
        presents_before = fake.presents;
        // The reader has begun once the change-over has started the first tune.
        if (fake.xm_calls.empty())
            return;
        if (reader_start < 0.0)
            reader_start = fake.refresh_clock;
        record.refreshes++;
        record.pictures += picture ? 1 : 0;
        record.seconds = fake.refresh_clock - reader_start;
        if (!scene(record.seconds))
            quit_flag = true;
    };
    plat_run_frames(magazine_frame);
    return record;
}

int page_pixels()
{
    return position.top_line * LINE_PIXELS - position.scroll_offset;
}

// How far the ticker has moved left, in pixels: letters stand 8 pixels apart.
int ticker_travel()
{
    return ticker.window_start * 8 - ticker.pixel_offset;
}

}  // namespace

// Each motion against the clock's 60 steps a second, within two steps: one for the refresh
// the measurement ends on, one for the fresh count the reader starts with.
TEST(RefreshRates, BlindsTickerAndKeysMoveAtTheirSpeedsOnEveryDisplay)
{
    constexpr double step = 1.0 / STEPS_A_SECOND;
    for (const display_case& d : displays) {
        SCOPED_TRACE(d.name);
        double blinds_seconds = -1.0;
        run_reader(d, [&](double t) {
            if (t == 0.0)
                start_transition(chapters.current_chapter == 2 ? 3 : 2);
            else if (chapters.blinds == blinds_state::idle)
                blinds_seconds = t;
            return blinds_seconds < 0.0 && t < 5.0;
        });
        // The last step ends them at 98 steps, on the refresh that shows it.
        EXPECT_NEAR(blinds_seconds, 98 * step, 2 * step + 2.0 / d.hz);

        int ticker_from = 0, ticker_moved = 0;
        const run_record ticker_run = run_reader(d, [&](double t) {
            if (t == 0.0) {
                // From the text's start, so two seconds do not reach its end and wrap.
                ticker.window_start = 1;
                ticker.pixel_offset = 0;
                ticker.speed = -TICKER_MAX_SPEED;
                ticker_from = ticker_travel();
            }
            ticker_moved = ticker_travel() - ticker_from;
            return t < 2.0;
        });
        ASSERT_GT(ticker.text.size(), 2u * STEPS_A_SECOND * TICKER_MAX_SPEED / 8);
        EXPECT_NEAR(ticker_moved, STEPS_A_SECOND * TICKER_MAX_SPEED * ticker_run.seconds, 2 * TICKER_MAX_SPEED);

        int page_from = 0, page_moved = 0;
        const run_record key_run = run_reader(d, [&](double t) {
            if (t == 0.0) {
                page_from = page_pixels();
                fake_press(KEY_DOWN);
            }
            page_moved = page_pixels() - page_from;
            return t < 1.0;
        });
        ASSERT_GT(last_top_line(), 20) << "the chapter must scroll for a second";
        EXPECT_NEAR(page_moved, 180 * key_run.seconds, 2 * SCROLL_PIXELS);

        // A new picture for every step a fast display shows, one per refresh on a slow one.
        const double shown_per_second = ticker_run.pictures / ticker_run.seconds;
        if (d.missed_every == 0 && d.hz >= STEPS_A_SECOND) {
            EXPECT_NEAR(shown_per_second, STEPS_A_SECOND, 2.0);
        } else if (d.missed_every == 0) {
            EXPECT_EQ(ticker_run.pictures, ticker_run.refreshes);
        }
    }
}

TEST(RefreshRates, AtSixtyHertzEveryRefreshIsOneStepAndOnePicture)
{
    int phase_at_start = 0;
    const run_record run = run_reader(displays[0], [&](double t) {
        if (t == 0.0)
            phase_at_start = colour_phase;
        return t < 3.0;
    });
    EXPECT_EQ(run.pictures, run.refreshes);
    EXPECT_EQ(colour_phase - phase_at_start, 14 * (run.refreshes - 1));
}

// Refresh times against the steps each one takes.
TEST(FrameSteps, StepsDueFollowTheClock)
{
    struct steps_case {
        const char* name;
        std::vector<double> times;
        std::vector<int> due;
    };
    const double s = 1.0 / 60.0;
    const steps_case cases[] = {
        {"60 Hz, each refresh up to 6 ms early or 10 ms late",
         {0, s - 0.006, 2 * s + 0.010, 3 * s - 0.006, 4 * s + 0.010, 5 * s}, {1, 1, 1, 1, 1, 1}},
        {"120 Hz: every second refresh", {0, s / 2, s, 1.5 * s, 2 * s, 2.5 * s}, {1, 0, 1, 0, 1, 0}},
        {"30 Hz: two each", {0, 2 * s, 4 * s, 6 * s}, {1, 2, 2, 2}},
        {"a late refresh catches up", {0, s, 4 * s, 5 * s}, {1, 1, 3, 1}},
        {"a stall counts afresh", {0, s, 2 * s + 10.0, 3 * s + 10.0}, {1, 1, 1, 1}},
        {"a clock that runs back counts afresh", {5.0, 5.0 + s, 1.0, 1.0 + s}, {1, 1, 1, 1}},
    };
    for (const steps_case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_program_state();
        std::vector<int> due;
        for (double t : c.times)
            due.push_back(steps_due(t));
        EXPECT_EQ(due, c.due);
    }
}
