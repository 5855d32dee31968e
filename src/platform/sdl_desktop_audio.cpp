// Opening and closing devices on a desktop. A stalled sink can hold a device's thread forever,
// and closing a device waits for that thread: closes run on a thread of their own, and the
// main thread waits on them only for a bounded time.
#include "platform/sdl_kit.hpp"

#include <SDL.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// Devices handed over for closing, and whether a close is still under way.
struct closer_state {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<uint32_t> waiting;
    bool closing = false;
    bool started = false;
};
// Never destroyed: the closer thread waits on it until the process ends, and a condition
// variable's destructor would wait for that.
closer_state& closer = *new closer_state;

// How long the main thread waits for closes to finish before it gives the audio up: before
// opening the next device (too short would silence a slow but working sink), and at the end
// (where giving up only skips the tidy quit).
constexpr auto patience_before_open = std::chrono::milliseconds(500);
constexpr auto patience_at_end = std::chrono::milliseconds(200);

void run_closer()
{
    std::unique_lock hold(closer.lock);
    for (;;) {
        closer.changed.wait(hold, [] { return !closer.waiting.empty(); });
        const uint32_t device = closer.waiting.back();
        closer.waiting.pop_back();
        closer.closing = true;
        hold.unlock();
        {
            quiet_output quiet;
            SDL_CloseAudioDevice(device);
        }
        hold.lock();
        closer.closing = false;
        closer.changed.notify_all();
    }
}

// True once every device handed over has closed; false when that takes longer than `patience`.
bool closes_finished(std::chrono::milliseconds patience)
{
    std::unique_lock hold(closer.lock);
    return closer.changed.wait_for(hold, patience,
                                   [] { return closer.waiting.empty() && !closer.closing; });
}
}  // namespace

uint32_t audio_open(int channels, int frames, void (*callback)(void*, uint8_t*, int))
{
    if (!audio_available())
        return 0;
    // A close that does not finish means a sink that has stopped: go on without sound.
    if (!closes_finished(patience_before_open))
        return 0;
    return audio_open_device(channels, frames, callback);
}

void audio_close(uint32_t device)
{
    if (device == 0)
        return;
    // Once paused the callback has returned and is not called again, so the caller may free
    // what it reads; the device itself closes on the closer's thread.
    SDL_PauseAudioDevice(device, 1);
    std::lock_guard hold(closer.lock);
    if (!closer.started) {
        std::thread(run_closer).detach();
        closer.started = true;
    }
    closer.waiting.push_back(device);
    closer.changed.notify_all();
}

bool audio_shutdown()
{
    // Quitting the subsystem closes what is still open, waiting as a close does.
    if (!closes_finished(patience_at_end))
        return false;
    audio_quit();
    return true;
}
