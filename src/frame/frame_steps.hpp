// The magazine's own beat: its frame logic steps 60 times a second of the clock, whatever the
// display's refresh rate; each refresh shows the picture of its last step.
#pragma once
#include "issue_facts.hpp"  // STEPS_PER_SECOND

#include <cstdint>

// More steps than this due at one refresh is a stall (a debugger, a hidden page), not a slow
// display: the count starts afresh there rather than rushing the lost time through. Six
// carries a display down to 10 Hz.
constexpr int MAX_STEPS_PER_REFRESH = 6;
// How far ahead of its time a step still counts as due, in steps: a refresh a little early or
// late against the first one still takes exactly one step at 60 Hz, and at the rates displays
// run (75, 120, 144, 240 Hz) no step time falls on a refresh.
constexpr int STEP_SLACK_PERMILLE = 375;

struct frame_steps_state {
    bool started = false;
    // The clock at the first refresh of the count, and the steps taken since.
    double origin = 0.0;
    int64_t taken = 0;
    // Whether the step now running shows its picture: the last one of its refresh does, and
    // so does a step that starts the count afresh. Outside a refresh every step does.
    bool shown = true;
};
extern frame_steps_state frame_steps;

// The steps due at a refresh beginning at `now` (seconds of the kit's refresh clock), counted
// as taken: 0 when the display runs faster than the magazine.
int steps_due(double now);
// Marks the step about to run as the last of its refresh (or not).
void begin_step(bool last);
// The end of a refresh's steps: outside a refresh every step shows its picture.
void end_steps();
// After a deliberate pause (the change-over): the next refresh starts the count afresh, so the
// refresh stops stepping here, and the step now running shows its picture.
void restart_steps();
// False between restart_steps() and the next refresh's count.
bool steps_counting();
// Shows the step's picture on the display, or, for a step whose refresh has more to come,
// nothing.
void show_step(const uint32_t* pixels);
