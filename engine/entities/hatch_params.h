#pragma once
// The pattern, angle and scale of a hatch to be made from the selection: the hatch command keeps
// them between runs and the "Hatch" dialog fills them.
#include "foundation/ge_rect.h"

#include <string>

namespace kx {

struct KxHatchParams {
    std::u16string patternFile; // the engine's pattern file when the dialog closed
    std::u16string patternName; // at most 63 characters
    double angle = 0;           // radians, absolute
    double scale = 1;
    CGeRect boundaryExtents; // of the boundary to be hatched, set before the dialog
};

} // namespace kx
