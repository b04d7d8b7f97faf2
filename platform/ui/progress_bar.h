#pragma once
// Progress bars: a bar filled to the position within a range. Stand-in for the Windows progress bar.
#include "platform/ui/controls.h"

namespace platform {

void ProgressSetRange(Window* bar, int min, int max);
int ProgressSetPos(Window* bar, int pos); // answers the previous position
int ProgressGetPos(Window* bar);
void ProgressSetStep(Window* bar, int step);
int ProgressStep(Window* bar); // advances by the step, wrapping to min past max

} // namespace platform
