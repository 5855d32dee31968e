// Puts SDL on its dummy audio driver before any kit starts audio, unless the caller chose one.
#pragma once
#include <cstdlib>

namespace {
#if defined(_WIN32)
[[maybe_unused]] const bool dummy_audio_chosen =
    std::getenv("SDL_AUDIODRIVER") != nullptr || _putenv_s("SDL_AUDIODRIVER", "dummy") == 0;
#else
[[maybe_unused]] const bool dummy_audio_chosen = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;
#endif
}
