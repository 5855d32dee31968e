// Puts SDL on its dummy audio driver before any kit starts audio, unless the caller chose one.
#pragma once
#include <cstdlib>

namespace {
[[maybe_unused]] const bool dummy_audio_chosen = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;
}
