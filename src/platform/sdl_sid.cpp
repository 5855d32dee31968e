// The SID player kit: libsidplayfp renders one PSID sub-tune, mono, at SAMPLE_RATE, on SDL's
// audio callback or, where the edition has one, somewhere else that the callback takes it from.
#include "platform/platform.hpp"
#include "platform/edition.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <sidplayfp/SidConfig.h>
#include <sidplayfp/SidInfo.h>
#include <sidplayfp/SidTune.h>
#include <sidplayfp/SidTuneInfo.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

namespace {
struct sid_player {
    std::unique_ptr<SidTune> tune;
    std::unique_ptr<ReSIDfpBuilder> builder;
    std::unique_ptr<sidplayfp> engine;
    uint32_t device = 0;
    // The callback runs the engine only while this is set; it changes under the device lock.
    bool refilling = false;
    // Rendered away from the callback (sid_offload_play): the callback only takes the samples.
    bool offloaded = false;
};
sid_player sid;

int take_offloaded(int16_t* samples, int count)
{
    if constexpr (display_side::sid_offload)
        return sid_offload_take(samples, count);
    return 0;
}

// The tables built on the warm-up's thread, where it has one.
void wait_warm_up()
{
    if constexpr (display_side::waits_for_warm_up)
        sid_wait_warm_up();
}

void fill_sid(void*, uint8_t* stream, int len)
{
    const int count = len / 2;
    auto* samples = reinterpret_cast<int16_t*>(stream);
    int made = 0;
    if (sid.refilling)
        made = sid.offloaded ? take_offloaded(samples, count) : sid_engine_render(samples, count);
    if (made < count)
        std::memset(samples + made, 0, static_cast<size_t>(count - made) * 2);
}

bool load_tune(const void* data, size_t size, int subtune)
{
    sid.tune = std::make_unique<SidTune>(static_cast<const uint_least8_t*>(data),
                                         static_cast<uint_least32_t>(size));
    if (!sid.tune->getStatus())
        return false;
    // The program counts sub-tunes from 0, as the tune's init routine gets them in A;
    // the library counts songs from 1 and takes 0 for the start song.
    return sid.tune->selectSong(static_cast<unsigned>(subtune) + 1) != 0;
}

bool load_engine()
{
    wait_warm_up();
    sid.engine = std::make_unique<sidplayfp>();
    sid.builder = std::make_unique<ReSIDfpBuilder>(PROGRAM_TITLE);
    sid.builder->create(sid.engine->info().maxsids());
    if (!sid.builder->getStatus())
        return false;
    sid.builder->filter(true);

    SidConfig config = sid.engine->config();
    config.frequency = SAMPLE_RATE;
    config.playback = SidConfig::MONO;
    config.sidEmulation = sid.builder.get();
    config.samplingMethod = SidConfig::RESAMPLE_INTERPOLATE;
    config.fastSampling = false;
    if (!sid.engine->config(config))
        return false;
    // A PSID tune needs no ROMs: the engine's own driver stands in for the KERNAL.
    return sid.engine->load(sid.tune.get());
}

void release_engine()
{
    sid.engine.reset();
    sid.builder.reset();
    sid.tune.reset();
}
}  // namespace

bool sid_engine_load(const void* tune, size_t size, int subtune)
{
    if (load_tune(tune, size, subtune) && load_engine())
        return true;
    release_engine();
    return false;
}

int sid_engine_render(int16_t* samples, int count)
{
    if (!sid.engine || count <= 0)
        return 0;
    const auto made = static_cast<int>(sid.engine->play(samples, static_cast<uint_least32_t>(count)));
    constexpr long low = std::numeric_limits<int16_t>::min(), high = std::numeric_limits<int16_t>::max();
    for (int i = 0; i < made; ++i)
        samples[i] = static_cast<int16_t>(std::clamp(std::lrint(samples[i] * sid_output_gain), low, high));
    return made;
}

void sid_engine_release()
{
    release_engine();
}

void plat_sid_play(const void* tune, size_t size, int subtune)
{
    plat_sid_stop();
    if (tune == nullptr || size == 0 || subtune < 0)
        return;
    // The tune is read here either way, so a tune that cannot play opens no device.
    if (!load_tune(tune, size, subtune)) {
        release_engine();
        return;
    }
    if constexpr (display_side::sid_offload)
        sid.offloaded = sid_offload_play(tune, size, subtune);
    if (!sid.offloaded && !load_engine()) {
        release_engine();
        return;
    }
    sid.device = audio_open(1, 1024, fill_sid);
}

void plat_sid_resume()
{
    if (sid.device == 0 || (!sid.engine && !sid.offloaded))
        return;
    audio_lock(sid.device);
    sid.refilling = true;
    audio_unlock(sid.device);
    audio_resume(sid.device);
}

void plat_sid_stop()
{
    audio_lock(sid.device);
    sid.refilling = false;
    audio_unlock(sid.device);
    // Once the device is handed over for closing the callback no longer runs, so the engine
    // is free to go.
    audio_close(sid.device);
    sid.device = 0;
    if constexpr (display_side::sid_offload) {
        if (sid.offloaded)
            sid_offload_stop();
    }
    sid.offloaded = false;
    release_engine();
}

// The first reSIDfp build in a process computes its filter tables, about half a second.
void sid_build_filter_tables()
{
    sidplayfp engine;
    ReSIDfpBuilder builder(PROGRAM_TITLE);
    builder.create(1);
}

void sid_shutdown()
{
    plat_sid_stop();
    wait_warm_up();
}

int sid_current_song()
{
    if (!sid.tune)
        return 0;
    return static_cast<int>(sid.tune->getInfo()->currentSong());
}

bool sid_render_now(int16_t* samples, int count)
{
    if (!sid.engine)
        return false;
    audio_lock(sid.device);
    const int made = sid_engine_render(samples, count);
    audio_unlock(sid.device);
    return made == count;
}

bool sid_registers(uint8_t regs[32])
{
    if (!sid.engine)
        return false;
    audio_lock(sid.device);
    const bool ok = sid.engine->getSidStatus(0, regs);
    audio_unlock(sid.device);
    return ok;
}
