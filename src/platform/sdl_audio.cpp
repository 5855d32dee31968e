// Quiet start of SDL audio and the device calls both players use. A stalled sink can hold a
// device's thread forever, and closing a device waits for that thread: closes run on a thread
// of their own, and the main thread waits on them only for a bounded time.
#include "platform/sdl_kit.hpp"

#include <SDL.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// Quiet sections nest and may overlap across threads: the first one in silences, the last one
// out restores, and the real stderr stays reachable for the one line the program may print.
struct quiet_state {
    std::mutex lock;
    std::atomic<int> depth = 0;
    int saved_out = -1;
    std::atomic<int> saved_err = -1;
};
quiet_state quiet_fds;

#if defined(_WIN32)
// A GUI program on Windows has no console: what the libraries print goes nowhere already.
void silence_output() {}
void restore_output() {}
#else
void silence_output()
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
    quiet_fds.saved_out = fcntl(1, F_DUPFD_CLOEXEC, 3);
    quiet_fds.saved_err = fcntl(2, F_DUPFD_CLOEXEC, 3);
    dup2(null_fd, 1);
    dup2(null_fd, 2);
    close(null_fd);
}

void restore_output()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (quiet_fds.saved_out >= 0) {
        dup2(quiet_fds.saved_out, 1);
        close(quiet_fds.saved_out);
    }
    if (quiet_fds.saved_err >= 0) {
        dup2(quiet_fds.saved_err, 2);
        close(quiet_fds.saved_err);
    }
    quiet_fds.saved_out = -1;
    quiet_fds.saved_err = -1;
}
#endif
}  // namespace

quiet_output::quiet_output()
{
    std::lock_guard hold(quiet_fds.lock);
    if (quiet_fds.depth++ == 0)
        silence_output();
}

quiet_output::~quiet_output()
{
    std::lock_guard hold(quiet_fds.lock);
    if (--quiet_fds.depth == 0)
        restore_output();
}

void write_error_line(const char* line)
{
    // No lock: the closer thread may sit inside a quiet section for good.
    const int saved = quiet_fds.saved_err;
    const int fd = quiet_fds.depth > 0 && saved >= 0 ? saved : 2;
    const ssize_t ignored = write(fd, line, std::strlen(line));
    (void)ignored;
}

static void drop_log_line(void*, int, SDL_LogPriority, const char*) {}

namespace {
enum class audio_start { untried, working, failed };
audio_start audio_status = audio_start::untried;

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
    // A close that does not finish means a sink that has stopped: go on without sound.
    if (!closes_finished(patience_before_open))
        return 0;
#ifdef __EMSCRIPTEN__
    // The context the click started, kept from the previous device.
    EM_ASM({
        const sdl = Module['SDL2'];
        if (sdl && !sdl.audioContext && Module['keptAudioContext'])
            sdl.audioContext = Module['keptAudioContext'];
    });
#endif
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
#ifdef __EMSCRIPTEN__
    // No threads in a browser, and no close that blocks. SDL leaves the closed device's node
    // able to fire once more, and by then the next device's state stands where it looks: its
    // callback would run on the freed device. SDL also closes the audio context with its last
    // device, and some browsers start a new one only inside a click: it is kept for the next.
    EM_ASM({
        const sdl = Module['SDL2'];
        const audio = sdl && sdl.audio;
        if (audio && audio.scriptProcessorNode)
            audio.scriptProcessorNode.onaudioprocess = function() {};
        if (sdl && sdl.audioContext) {
            Module['keptAudioContext'] = sdl.audioContext;
            sdl.audioContext = undefined;
        }
    });
    quiet_output quiet;
    SDL_CloseAudioDevice(device);
    return;
#endif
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

bool audio_shutdown()
{
    if (audio_status == audio_start::working) {
        // Quitting the subsystem closes what is still open, waiting as a close does.
        if (!closes_finished(patience_at_end))
            return false;
        quiet_output quiet;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audio_status = audio_start::untried;
    return true;
}

void audio_resume(uint32_t device)
{
    if (device != 0)
        SDL_PauseAudioDevice(device, 0);
}
