// The display's watch on Windows (platform/edition.hpp): under Wine, the X window behind ours
// and the focus that Wine loses track of.
#pragma once

namespace display_watch {
// Nothing to connect to before SDL opens the window.
constexpr bool answers = false;
// Not asked: SDL's own keyboard state is all there is.
constexpr bool held_keys = false;
constexpr bool watches = true;
constexpr bool checks_each_frame = true;
constexpr bool takes_unheld_focus = true;
}  // namespace display_watch
