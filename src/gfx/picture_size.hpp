// The picture's size: every frame is composed, shown and pointed at in this many pixels,
// whatever the display.
#pragma once

constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;
