#pragma once
// Fitting a view's extents to a screen or a sheet together with what its display draws past them at a
// size of its own on the device (the labels of a surface's points): the fit leaves them room, so that
// a zoom to the extents or a print of them keeps them whole.
#include "database/view_display.h"
#include "foundation/ge_rect.h"

namespace kx {

// The extents grown on each side by the reach the display has at that many drawing units a screen
// pixel; the extents as they are without a display.
CGeRect GrowByReach(const CGeRect& extents, const KxViewDisplay* display, double unitsPerScreenPixel);

// The window that shows the extents and their reach on a target `across` screen pixels wide (along
// the drawing's x axis) and `up` high: the scale comes from the extents alone, the display's reach
// at that scale is taken, and the scale is chosen again so that the extents and that reach just fit.
// The extents as they are when the target has no size, the extents have none, or the reach leaves
// them no room.
CGeRect FitExtentsWithReach(const CGeRect& extents, const KxViewDisplay* display, double across, double up);

} // namespace kx
