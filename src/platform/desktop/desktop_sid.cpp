// The SID emulation on a desktop: the engine runs on SDL's audio thread, off the frame thread
// already, and its tables are built by a throwaway engine on a thread of its own while the
// display opens, which spares the intro that wait.
#include "platform/edition.hpp"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
// The builder is detached: a joinable thread left at namespace scope would end the process
// with std::terminate if it were still running at exit. Never destroyed, as the thread may
// still hold it when the process ends.
struct warm_up_state {
    std::mutex lock;
    std::condition_variable finished;
    bool started = false;
    bool done = false;
};
warm_up_state& warm_up = *new warm_up_state;

void build_tables()
{
    sid_build_filter_tables();
    std::lock_guard hold(warm_up.lock);
    warm_up.done = true;
    warm_up.finished.notify_all();
}
}  // namespace

void sid_warm_up()
{
    std::lock_guard hold(warm_up.lock);
    if (warm_up.started)
        return;
    // Without room for a thread the tables are built where they are first needed.
    try {
        std::thread(build_tables).detach();
        warm_up.started = true;
    } catch (const std::system_error&) {
    }
}

void sid_wait_warm_up()
{
    std::unique_lock hold(warm_up.lock);
    if (warm_up.started)
        warm_up.finished.wait(hold, [] { return warm_up.done; });
}
