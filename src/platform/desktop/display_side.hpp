// The desktop's display side of the edition contract (platform/edition.hpp): a window over the
// whole desktop, paced by the program, its audio devices opened and closed on threads of their own.
#pragma once

namespace display_side {
// No surroundings: SDL's events are all the input, and the window keeps its size.
constexpr bool frame_hook = false;
// SDL's renderers draw on a desktop.
constexpr bool own_drawing = false;
// The window surface does better than GL drawn by the CPU.
constexpr bool keeps_software_gl = false;
// A renderer's back buffer holds nothing once shown.
constexpr bool renderer_shows_again = true;
constexpr bool paces_frames = true;
constexpr bool sleeps = true;
// A desktop's touch screen reaches SDL as its emulated mouse.
constexpr bool swipes = false;
// No page around it: nobody to tell what is read, nobody asking.
constexpr bool page = false;
constexpr bool watches_audio_opens = true;
constexpr bool waits_for_warm_up = true;
// The engine runs on SDL's audio thread, off the frame thread already.
constexpr bool sid_offload = false;
}  // namespace display_side
