// Quiet start of SDL audio and the device as both players want it, as every edition has them;
// how a device is opened, used and closed differs (desktop/desktop_audio.cpp, web/web_audio.cpp).
#include "platform/platform.hpp"
#include "platform/edition.hpp"

#include <SDL.h>

namespace {
enum class audio_start { untried, working, failed };
audio_start audio_status = audio_start::untried;
}  // namespace

namespace {
void drop_log_line(void*, int, SDL_LogPriority, const char*) {}
}  // namespace

void silence_sdl_log()
{
    SDL_LogSetOutputFunction(drop_log_line, nullptr);
}

void audio_prepare()
{
    silence_sdl_log();
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, PROGRAM_TITLE);
}

bool audio_available()
{
    if (audio_status == audio_start::untried) {
        quiet_output quiet;
        audio_status = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? audio_start::working : audio_start::failed;
    }
    return audio_status == audio_start::working;
}

uint32_t audio_open_device(int channels, int frames, void (*callback)(void*, uint8_t*, int))
{
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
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
