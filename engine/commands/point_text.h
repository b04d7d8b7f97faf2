#pragma once
// Points and numbers typed on the command line while a command runs: "x,y" and "@dx,dy" coordinates,
// "distance<angle" and "@distance<angle" polar forms, and a bare distance toward the cursor.
#include "foundation/ge_point.h"

#include <string_view>

namespace kx {

class KxDbDrawing;

// What a typed point is measured from: the rubber band's base, the cursor, and the world size of one
// pixel (a cursor within five pixels of the base gives no direction).
struct KxPointTextContext {
    CGePoint base;
    CGePoint cursor;
    double unitsPerPixel = 1;
    const KxDbDrawing* drawing = nullptr; // its angle units; the engine's defaults without one
};

// The typed point; false when the text is no point (an empty coordinate, a zero distance, no
// direction to the cursor, a bare distance when noDistanceForm is set, or a coordinate that is no
// finite number). The angle of the polar
// form is read in the drawing's angle unit, from its base angle and in its direction.
bool ParsePointText(const KxPointTextContext& context, std::u16string_view text, CGePoint& out, bool noDistanceForm);

// A typed number: false for a text holding a comma, a less-than sign or an at sign (a point);
// otherwise the leading number of the text (0 when there is none); false when it is no finite number.
bool ParseNumber(std::u16string_view text, double& out);

} // namespace kx
