#pragma once
// The "Drawing Units" dialog: the linear and angle unit types and precisions, the units of inserted
// content, the angle direction and base angle of a drawing, with live samples and a picture of the
// base angle and direction.
#include "platform/gfx/geometry.h"

namespace platform {
class Canvas;
class Window;
} // namespace platform

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kUnitsTemplate[] = u"2013";
namespace units_id {
inline constexpr int LinearGroup = 101, LinearLabel = 102, LinearType = 103, LinearPrecLabel = 104, LinearPrec = 105,
                     InsertLabel = 106, InsertUnits = 107, AngleGroup = 110, AngleLabel = 111, AngleType = 112,
                     AnglePrecLabel = 113, AnglePrec = 114, DirectionLabel = 115, Direction = 116, BaseLabel = 117,
                     Base = 118, Picture = 119, SampleGroup = 120, LinearSample = 121, AngleSample = 122, Help = 9;
}

// True when confirmed: the values in range then replace the drawing's, which is marked modified when
// one of them changed.
bool UnitsDialog(KxDbDrawing& drawing, platform::Window* parent);

// The direction picture in box (its corner at 0, 0): the base angle (radians, counter-clockwise) as a
// blue arrow and the sense in which angles grow as a red half-turn arrow.
void PaintUnitsDirection(platform::Canvas& dc, const platform::Rect& box, double base, bool clockwise);

} // namespace kx
