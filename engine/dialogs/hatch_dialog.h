#pragma once
// The "Hatch" dialog: the pattern, angle and scale of a hatch about to be made, with a preview of the
// pattern and the density the scale gives on the boundary to be hatched.
#include "entities/hatch_params.h"

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kHatchTemplate[] = u"1944";
namespace hatch_dialog_id {
inline constexpr int File = 101, FileLabel = 102, PickFile = 103, PatternLabel = 104, Pattern = 105, PreviewGroup = 106,
                     Preview = 107, AngleLabel = 108, Angle = 109, ScaleLabel = 110, Scale = 111, Density = 112,
                     Help = 9;
}

// True when closed with OK. When the engine's pattern file does not exist, the user is asked for one
// first; cancelling that answers false without the dialog. The drawing gives the angle settings and
// view colours and is the Help context.
bool HatchDialog(platform::Window* parent, KxHatchParams& params, KxDbDrawing* drawing);

} // namespace kx
