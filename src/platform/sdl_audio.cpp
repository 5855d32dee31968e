// Quiet start of SDL audio and the device calls both players use.
#include "platform/sdl_kit.hpp"

#include <SDL.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

quiet_output::quiet_output()
{
    std::fflush(stdout);
    std::fflush(stderr);
    int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0)
        return;
    // With stdout or stderr closed at launch, /dev/null would land on fd 1 or 2 and be
    // closed again below, leaving that fd free for a socket opened while we are quiet.
    if (null_fd <= 2) {
        const int high = fcntl(null_fd, F_DUPFD_CLOEXEC, 3);
        close(null_fd);
        null_fd = high;
        if (null_fd < 0)
            return;
    }
    // A closed stdout or stderr stays on /dev/null afterwards (nothing is saved to restore).
    saved_out = fcntl(1, F_DUPFD_CLOEXEC, 3);
    saved_err = fcntl(2, F_DUPFD_CLOEXEC, 3);
    dup2(null_fd, 1);
    dup2(null_fd, 2);
    close(null_fd);
}

quiet_output::~quiet_output()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (saved_out >= 0) {
        dup2(saved_out, 1);
        close(saved_out);
    }
    if (saved_err >= 0) {
        dup2(saved_err, 2);
        close(saved_err);
    }
}

static void drop_log_line(void*, int, SDL_LogPriority, const char*) {}

namespace {
enum class audio_start { untried, working, failed };
audio_start audio_status = audio_start::untried;
}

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

uint32_t audio_open(int channels, int frames, void (*callback)(void*, uint8_t*, int))
{
    if (!audio_available())
        return 0;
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

void audio_close(uint32_t device)
{
    if (device == 0)
        return;
    quiet_output quiet;
    SDL_CloseAudioDevice(device);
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

void audio_shutdown()
{
    if (audio_status == audio_start::working) {
        quiet_output quiet;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audio_status = audio_start::untried;
}

void audio_resume(uint32_t device)
{
    if (device != 0)
        SDL_PauseAudioDevice(device, 0);
}
