// Quiet start of SDL audio and the device calls both players use, as every edition has them;
// opening and closing a device differ (sdl_desktop_audio.cpp, sdl_web_audio.cpp).
#include "platform/sdl_kit.hpp"

#include <SDL.h>

static void drop_log_line(void*, int, SDL_LogPriority, const char*) {}

namespace {
enum class audio_start { untried, working, failed };
audio_start audio_status = audio_start::untried;
}  // namespace

bool audio_available()
{
    if (audio_status == audio_start::untried) {
        SDL_LogSetOutputFunction(drop_log_line, nullptr);
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "VELDRANE");
        quiet_output quiet;
        audio_status = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? audio_start::working : audio_start::failed;
    }
    return audio_status == audio_start::working;
}

uint32_t audio_open_device(int channels, int frames, void (*callback)(void*, uint8_t*, int))
{
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = static_cast<Uint16>(frames);
    want.callback = callback;
    SDL_AudioSpec have{};
    quiet_output quiet;
    // No changes allowed: SDL converts to whatever the card takes, the players always mix this format.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

void audio_quit()
{
    if (audio_status == audio_start::working) {
        quiet_output quiet;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audio_status = audio_start::untried;
}

void audio_lock(uint32_t device)
{
    if (device != 0)
        SDL_LockAudioDevice(device);
}

void audio_unlock(uint32_t device)
{
    if (device != 0)
        SDL_UnlockAudioDevice(device);
}

void audio_resume(uint32_t device)
{
    if (device != 0)
        SDL_PauseAudioDevice(device, 0);
}
