// The status screen's lines: title, chapter, tune and composer, time of day.
#pragma once

void draw_status_panel();
