// Opening and closing devices in a browser: no threads, and no close that blocks.
#include "platform/edition.hpp"

#include <SDL.h>
#include <emscripten.h>

uint32_t audio_open(int channels, int frames, void (*callback)(void*, uint8_t*, int))
{
    audio_prepare();
    if (!audio_available())
        return 0;
    // The context the click started, or kept from the previous device: SDL makes its own only
    // where it finds none (and it finds none before its first device, unless given it here).
    EM_ASM({
        if (!Module['SDL2'])
            Module['SDL2'] = {};
        const sdl = Module['SDL2'];
        if (!sdl.audioContext && Module['keptAudioContext'])
            sdl.audioContext = Module['keptAudioContext'];
    });
    return audio_open_device(channels, frames, callback);
}

void audio_close(uint32_t device)
{
    if (device == 0)
        return;
    // SDL leaves the closed device's node able to fire once more, and by then the next
    // device's state stands where it looks: its callback would run on the freed device. SDL
    // also closes the audio context with its last device, and some browsers start a new one
    // only inside a click: it is kept for the next.
    EM_ASM({
        const sdl = Module['SDL2'];
        const audio = sdl && sdl.audio;
        if (audio && audio.scriptProcessorNode)
            audio.scriptProcessorNode.onaudioprocess = function() {};
        if (sdl && sdl.audioContext) {
            const kept = Module['keptAudioContext'];
            if (kept && kept !== sdl.audioContext && kept.state !== 'closed')
                kept.close();
            Module['keptAudioContext'] = sdl.audioContext;
            sdl.audioContext = undefined;
        }
    });
    quiet_output quiet;
    SDL_CloseAudioDevice(device);
}

bool audio_shutdown()
{
    audio_quit();
    return true;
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
