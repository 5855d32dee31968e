// The XM player kit: libxmp mixes on SDL's audio callback, one device and one context for the run.
#include "platform/platform.hpp"
#include "platform/edition.hpp"
#include "platform/stop_fade.hpp"

#include <cstring>
#include <xmp.h>

namespace {
struct xm_player {
    xmp_context context = nullptr;
    uint32_t device = 0;
    bool device_tried = false;
    // The callback touches the context only while this is set; it changes under the device lock.
    bool playing = false;
    stop_fade fade;
};
xm_player xm;

void mix_xm(void*, uint8_t* stream, int len)
{
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int frames = len / 4;
    if (xm.playing && xmp_play_buffer(xm.context, stream, len, 0) == 0) {
        if (frames > 0)
            xm.fade = {STOP_FADE_FRAMES, out[2 * frames - 2], out[2 * frames - 1]};
        return;
    }
    // libxmp leaves the buffer as it was when it fails, so every sample is written here.
    std::memset(stream, 0, static_cast<size_t>(len));
    mix_stop_fade(xm.fade, out, frames);
}

void stop_xm()
{
    if (!xm.playing)
        return;
    audio_lock(xm.device);
    xm.playing = false;
    audio_unlock(xm.device);
    xmp_end_player(xm.context);
    xmp_release_module(xm.context);
}
}  // namespace

void plat_xm_play(const void* module, size_t size, int)
{
    stop_xm();
    if (module == nullptr || size == 0)
        return;
    if (!xm.device_tried) {
        xm.device_tried = true;
        xm.device = audio_open(2, 1024, mix_xm);
        if (xm.device != 0) {
            xm.context = xmp_create_context();
            // Runs from here on; between tunes it plays zeros.
            audio_resume(xm.device);
        }
    }
    if (xm.device == 0 || xm.context == nullptr)
        return;
    if (xmp_load_module_from_memory(xm.context, module, static_cast<long>(size)) != 0)
        return;
    if (xmp_start_player(xm.context, SAMPLE_RATE, 0) != 0) {
        xmp_release_module(xm.context);
        return;
    }
    xmp_set_player(xm.context, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
    audio_lock(xm.device);
    xm.playing = true;
    xm.fade = {};
    audio_unlock(xm.device);
}

void xm_shutdown()
{
    stop_xm();
    audio_close(xm.device);
    if (xm.context != nullptr)
        xmp_free_context(xm.context);
    xm = {};
}

bool xm_is_playing()
{
    audio_lock(xm.device);
    const bool playing = xm.playing;
    audio_unlock(xm.device);
    return playing;
}

void xm_mix_now(uint8_t* stream, int len)
{
    audio_lock(xm.device);
    mix_xm(nullptr, stream, len);
    audio_unlock(xm.device);
}
