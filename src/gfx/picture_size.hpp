// The picture's size: every frame is composed, shown and pointed at in this many pixels,
// whatever the display.
#pragma once
#include "issue_facts.hpp"  // SCREEN_W, SCREEN_H
