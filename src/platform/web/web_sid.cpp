// The SID emulation in a browser. The page's thread has no time to spare for it: a worker
// (editions/web/sid_worker.js) runs a second instance of this program's code, which renders
// the tune through the web_sid_* calls below, ahead of the audio callback, and the callback here
// only takes its samples. Without a worker the engine runs on the callback, its tables built
// while the page's start card waits.
#include "platform/edition.hpp"

#include <emscripten.h>
#include <vector>

namespace {
bool built = false;
std::vector<uint8_t> worker_buffer;

bool have_worker()
{
    return EM_ASM_INT({ return Module.sidWorker && !Module.sidWorker.failed ? 1 : 0; }) != 0;
}
}  // namespace

void sid_warm_up()
{
    if (!built && !have_worker())
        sid_build_filter_tables();
    built = true;
}

bool sid_offload_play(const void* tune, size_t size, int subtune)
{
    return EM_ASM_INT({
        const worker = Module.sidWorker;
        return worker && worker.play(HEAPU8.slice($0, $0 + $1), $2) ? 1 : 0;
    }, tune, size, subtune) != 0;
}

int sid_offload_take(int16_t* samples, int count)
{
    return EM_ASM_INT({
        const worker = Module.sidWorker;
        return worker ? worker.take(HEAP16.subarray($0 >> 1, ($0 >> 1) + $1)) : 0;
    }, samples, count);
}

void sid_offload_stop()
{
    EM_ASM({
        if (Module.sidWorker)
            Module.sidWorker.stop();
    });
}

// The worker's side: its instance runs no main, only these.
extern "C" {
EMSCRIPTEN_KEEPALIVE void web_sid_warm_up()
{
    sid_build_filter_tables();
    built = true;
}

// Room for a tune handed in or samples handed out.
EMSCRIPTEN_KEEPALIVE uint8_t* web_sid_buffer(int bytes)
{
    worker_buffer.resize(static_cast<size_t>(bytes > 0 ? bytes : 1));
    return worker_buffer.data();
}

EMSCRIPTEN_KEEPALIVE int web_sid_load(int size, int subtune)
{
    sid_engine_release();
    return sid_engine_load(worker_buffer.data(), static_cast<size_t>(size), subtune) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int web_sid_render(int count)
{
    return sid_engine_render(reinterpret_cast<int16_t*>(web_sid_buffer(count * 2)), count);
}

EMSCRIPTEN_KEEPALIVE void web_sid_release()
{
    sid_engine_release();
}
}
