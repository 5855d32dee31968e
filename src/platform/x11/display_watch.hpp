// The display's watch under X11 (platform/edition.hpp): Xlib's errors turned into the end of the
// run, the server asked whether it answers, and the keys it holds down at launch.
#pragma once

namespace display_watch {
constexpr bool answers = true;
constexpr bool held_keys = true;
constexpr bool watches = true;
// A lost connection or window arrives as an Xlib error: nothing to check between.
constexpr bool checks_each_frame = false;
// A window manager, or none, hands the focus back itself.
constexpr bool takes_unheld_focus = false;
}  // namespace display_watch
