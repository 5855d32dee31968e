// The browser's display side of the edition contract (platform/edition.hpp): a canvas the page
// fits, drawn by its own WebGL 2 where it can, the frames driven by the page's refresh.
#pragma once

namespace display_side {
// The page's own input, the first picture told, and the canvas fitted.
constexpr bool frame_hook = true;
constexpr bool own_drawing = true;
// Destroying a GL renderer takes the canvas's listeners with it, and the renderer path is
// made for software WebGL.
constexpr bool keeps_software_gl = true;
// The canvas keeps its picture until it is drawn to again, and the page's refresh shows it.
constexpr bool renderer_shows_again = false;
// The browser calls every frame from its own refresh; waiting would only spin.
constexpr bool paces_frames = false;
// A page's thread cannot sleep, only spin.
constexpr bool sleeps = false;
constexpr bool swipes = true;
constexpr bool page = true;
// A browser's open never blocks.
constexpr bool watches_audio_opens = false;
// The tables are built while the page's start card waits, on the page's thread.
constexpr bool waits_for_warm_up = false;
// A worker renders the tune ahead of the audio callback.
constexpr bool sid_offload = true;
}  // namespace display_side
