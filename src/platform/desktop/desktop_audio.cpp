// Devices on a desktop. A sink can block in its open (a FIFO nobody reads, a sound server that
// hangs) and a stalled sink can hold a device's thread forever, which a close then waits for:
// opens and closes run on threads of their own, and the frame thread waits on neither for
// more than a bounded time. The players hold a handle from the moment they ask; the device
// behind it comes when its open returns, and until then they are not heard.
#include "platform/edition.hpp"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {
using audio_clock = std::chrono::steady_clock;

// How long the closer may take before an open goes on without sound (too short would silence
// a slow but working sink); how long an open may take before it is given up; and how long the
// end of the run waits for an open under way and for the closes (where giving up only skips
// the tidy quit, and ESC must end the run within 0.3 s).
constexpr auto patience_before_open = std::chrono::milliseconds(500);
constexpr auto patience_for_open = std::chrono::seconds(2);
constexpr auto patience_for_open_at_end = std::chrono::milliseconds(50);
constexpr auto patience_at_end = std::chrono::milliseconds(100);

enum class slot_state { opening, open, failed, closed };

// A player's handle: handle n is slots[n - 1].
struct audio_slot {
    int channels = 0;
    int frames = 0;
    void (*callback)(void*, uint8_t*, int) = nullptr;
    slot_state state = slot_state::opening;
    uint32_t device = 0;  // SDL's, while open
    bool resumed = false;  // asked for before the open came back
};

// Held by the player between audio_lock and audio_unlock, so an open that comes back then
// waits to start its device until the player is done.
struct opener_state {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<audio_slot> slots;
    std::deque<uint32_t> waiting;
    bool busy = false;
    audio_clock::time_point busy_since{};
    bool started = false;
    // An open took too long: it is stuck for good, and the run stays silent.
    bool gave_up = false;
};
// Never destroyed, as the closer's state: a thread may wait on it until the process ends.
opener_state& opener = *new opener_state;

// Devices handed over for closing, and whether a close is still under way.
struct closer_state {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<uint32_t> waiting;
    bool closing = false;
    bool started = false;
};
closer_state& closer = *new closer_state;

// The opener's and the closer's threads: each waits under its lock for work and does one piece
// at a time, the piece letting go of the lock around what may block for good (an open, a
// close); the waiters hear of each piece done.
template <typename queue_state, typename piece_fn>
[[noreturn]] void serve(queue_state& queue, piece_fn do_piece)
{
    std::unique_lock hold(queue.lock);
    for (;;) {
        queue.changed.wait(hold, [&queue] { return !queue.waiting.empty(); });
        do_piece(hold);
        queue.changed.notify_all();
    }
}

void run_closer()
{
    serve(closer, [](std::unique_lock<std::mutex>& hold) {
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
    });
}

// A paused device, to be closed on the closer's thread.
void hand_to_closer(uint32_t device)
{
    std::lock_guard hold(closer.lock);
    if (!closer.started) {
        // Without room for the thread the device is left open, paused.
        try {
            std::thread(run_closer).detach();
        } catch (const std::system_error&) {
            return;
        }
        closer.started = true;
    }
    closer.waiting.push_back(device);
    closer.changed.notify_all();
}

// True once every device handed over has closed; false when that takes longer than `patience`.
bool closes_finished(audio_clock::duration patience)
{
    std::unique_lock hold(closer.lock);
    return closer.changed.wait_for(hold, patience,
                                   [] { return closer.waiting.empty() && !closer.closing; });
}

// On the opener's thread: the subsystem (a sound server's connection can hang too), then the
// device once the previous ones have closed (a close that does not finish means a sink that
// has stopped: no sound).
uint32_t open_now(const audio_slot& wanted)
{
    if (!audio_available() || !closes_finished(patience_before_open))
        return 0;
    return audio_open_device(wanted.channels, wanted.frames, wanted.callback);
}

// Under the opener's lock: what became of an open that came back.
void take_opened(audio_slot& slot, uint32_t device)
{
    if (device == 0) {
        slot.state = slot_state::failed;
    } else if (slot.state != slot_state::opening) {
        // Closed or given up meanwhile; never resumed, so nothing of the player's is read.
        hand_to_closer(device);
    } else {
        slot.device = device;
        slot.state = slot_state::open;
        if (slot.resumed)
            SDL_PauseAudioDevice(device, 0);
    }
}

void run_opener()
{
    serve(opener, [](std::unique_lock<std::mutex>& hold) {
        const uint32_t handle = opener.waiting.front();
        opener.waiting.pop_front();
        if (opener.slots[handle - 1].state != slot_state::opening)
            return;
        const audio_slot wanted = opener.slots[handle - 1];
        opener.busy = true;
        opener.busy_since = audio_clock::now();
        hold.unlock();
        const uint32_t device = open_now(wanted);
        hold.lock();
        opener.busy = false;
        take_opened(opener.slots[handle - 1], device);
    });
}

// Under the opener's lock: the SDL device behind a handle, 0 while there is none.
uint32_t device_of(uint32_t handle)
{
    if (handle == 0 || handle > opener.slots.size())
        return 0;
    const audio_slot& slot = opener.slots[handle - 1];
    return slot.state == slot_state::open ? slot.device : 0;
}
}  // namespace

uint32_t audio_open(int channels, int frames, void (*callback)(void*, uint8_t*, int))
{
    std::lock_guard hold(opener.lock);
    if (opener.gave_up)
        return 0;
    if (!opener.started) {
        // SDL's hints are not safe to set while another thread reads them, as the opener's
        // start of the subsystem does: set once, before that thread exists.
        audio_prepare();
        // Without room for the thread the run is silent.
        try {
            std::thread(run_opener).detach();
        } catch (const std::system_error&) {
            opener.gave_up = true;
            return 0;
        }
        opener.started = true;
    }
    audio_slot slot;
    slot.channels = channels;
    slot.frames = frames;
    slot.callback = callback;
    opener.slots.push_back(slot);
    const auto handle = static_cast<uint32_t>(opener.slots.size());
    opener.waiting.push_back(handle);
    opener.changed.notify_all();
    return handle;
}

void audio_close(uint32_t handle)
{
    std::lock_guard hold(opener.lock);
    if (handle == 0 || handle > opener.slots.size())
        return;
    audio_slot& slot = opener.slots[handle - 1];
    // Once paused the callback has returned and is not called again, so the caller may free
    // what it reads; the device itself closes on the closer's thread.
    if (slot.state == slot_state::open) {
        SDL_PauseAudioDevice(slot.device, 1);
        hand_to_closer(slot.device);
    }
    slot.state = slot_state::closed;
    slot.device = 0;
}

void audio_resume(uint32_t handle)
{
    std::lock_guard hold(opener.lock);
    if (handle == 0 || handle > opener.slots.size())
        return;
    opener.slots[handle - 1].resumed = true;
    if (const uint32_t device = device_of(handle))
        SDL_PauseAudioDevice(device, 0);
}

void audio_lock(uint32_t handle)
{
    if (handle == 0)
        return;
    opener.lock.lock();
    if (const uint32_t device = device_of(handle))
        SDL_LockAudioDevice(device);
}

void audio_unlock(uint32_t handle)
{
    if (handle == 0)
        return;
    if (const uint32_t device = device_of(handle))
        SDL_UnlockAudioDevice(device);
    opener.lock.unlock();
}

void audio_watch_opens()
{
    std::lock_guard hold(opener.lock);
    if (opener.gave_up || !opener.busy || audio_clock::now() - opener.busy_since < patience_for_open)
        return;
    opener.gave_up = true;
    for (audio_slot& slot : opener.slots)
        if (slot.state == slot_state::opening)
            slot.state = slot_state::failed;
    char line[128];
    std::snprintf(line, sizeof line, "the audio device did not open within %d seconds; playing without sound",
                  static_cast<int>(std::chrono::seconds(patience_for_open).count()));
    say_line(line);
}

bool audio_shutdown()
{
    const auto start = audio_clock::now();
    {
        std::unique_lock hold(opener.lock);
        // A given-up open is stuck for good; any other gets a moment to come back.
        if (opener.gave_up && opener.busy)
            return false;
        if (!opener.changed.wait_for(hold, patience_for_open_at_end,
                                     [] { return opener.waiting.empty() && !opener.busy; }))
            return false;
    }
    // Quitting the subsystem closes what is still open, waiting as a close does; a clock that
    // stepped back must not stretch that wait.
    const auto left = patience_at_end - (audio_clock::now() - start);
    if (!closes_finished(std::clamp<audio_clock::duration>(left, audio_clock::duration::zero(), patience_at_end)))
        return false;
    audio_quit();
    std::lock_guard hold(opener.lock);
    for (audio_slot& slot : opener.slots)
        slot = {.state = slot_state::closed};
    return true;
}
