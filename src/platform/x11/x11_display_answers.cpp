// An X server that never answers: opening the display is bounded, as an audio device's is.
#include "platform/edition.hpp"

#include <X11/Xlib.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
// How long an X server may take to answer a new connection; a remote one over a slow link
// answers well within it.
constexpr auto patience_for_display = std::chrono::seconds(5);

struct display_probe {
    std::mutex lock;
    std::condition_variable changed;
    bool answered = false;
};
}  // namespace

bool display_answers()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return true;
    // A server that takes the connection and never answers holds XOpenDisplay for good: the
    // connection is tried on a thread of its own, which is left behind if it does not come back.
    auto probe = std::make_shared<display_probe>();
    try {
        std::thread([probe] {
            if (Display* display = XOpenDisplay(nullptr))
                XCloseDisplay(display);
            std::lock_guard hold(probe->lock);
            probe->answered = true;
            probe->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return true;
    }
    std::unique_lock hold(probe->lock);
    return probe->changed.wait_for(hold, patience_for_display, [&probe] { return probe->answered; });
}
