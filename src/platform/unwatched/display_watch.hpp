// No display to watch (platform/edition.hpp): a browser's page, or a desktop built without Xlib,
// where SDL finds what there is and tells what it knows.
#pragma once

namespace display_watch {
constexpr bool answers = false;
constexpr bool held_keys = false;
constexpr bool watches = false;
constexpr bool checks_each_frame = false;
constexpr bool takes_unheld_focus = false;
}  // namespace display_watch
