// Every unit test starts from the state a run starts from, whatever the tests before it left:
// program_state.cpp calls this before each test. A test that starts a case afresh calls it too.
#pragma once

// The fake platform and every variable the program keeps, as they stand before start_up: the
// run's records at their defaults, the content tables as the embedded issue fills them, the
// screen and the background black.
void reset_program_state();
