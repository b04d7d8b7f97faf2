#pragma once
// Distances and angles as the user reads and types them: in the drawing's units and precision, or in
// the engine's defaults when there is no drawing. Angles inside the engine are radians
// counter-clockwise from the x axis; the user sees them from the drawing's base angle, in its
// direction and its angle unit.
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class KxDbDrawing;

// Angle units (AUNITS).
enum KxAngleUnit : int {
    kAngleDegrees = 0,
    kAngleDms = 1,
    kAngleGrads = 2,
    kAngleRadians = 3,
    kAngleSurveyor = 4, // written and read as decimal degrees
    kAngleUnitOfDrawing = -1,
};

// The distance with the drawing's linear precision.
std::u16string FormatDistance(double value, const KxDbDrawing* drawing);
// The angle measured from the base angle in the drawing's direction, brought into one turn when
// normalise is set, in the unit (the drawing's for kAngleUnitOfDrawing) with the angle precision.
// An unknown unit gives an empty text.
std::u16string FormatAngle(int unit, const KxDbDrawing* drawing, bool normalise, double angle);
// The typed angle in radians. A direction (relative false) is turned into the engine's frame with
// the base angle and direction; a relative angle only takes the direction's sign. Text that does
// not parse reads as 0; none when it gives no finite number ("nan", "inf", an overflow).
std::optional<double> ParseAngle(int unit, const KxDbDrawing* drawing, std::u16string_view text, bool relative);

} // namespace kx
