#pragma once
// The coordinate dialog: a running command takes a world point typed in one of four modes,
// Cartesian or polar, absolute or relative to a base point. The mode chosen last is offered again
// at every opening of the same run.
#include "foundation/ge_point.h"

namespace platform {
class Window;
}

namespace kx {

class KxDbView;

inline constexpr char16_t kInputCoordTemplate[] = u"1972";
namespace input_coord_id {
inline constexpr int ModeLabel = 101, Mode = 102, CartesianGroup = 103, X = 104, Y = 105, PolarGroup = 107,
                     AngleLabel = 108, Angle = 109, DistanceLabel = 110, Distance = 111, BasePoint = 112, Help = 9;
}

// The coordinate modes, in the order of the dialog's list.
enum KxCoordMode : int {
    kCoordCartesianAbsolute = 0,
    kCoordCartesianRelative = 1,
    kCoordPolarAbsolute = 2,
    kCoordPolarRelative = 3,
};
// The mode the next opening selects (Cartesian, absolute when the engine starts).
KxCoordMode CurrentCoordMode();

// base is the reference of the relative modes; the view's drawing gives the angle settings and is
// the Help context. point is the starting result in and, when confirmed, the typed point out; it is
// unchanged when cancelled. True when confirmed.
bool InputCoordDialog(const CGePoint& base, KxDbView* view, CGePoint& point, platform::Window* owner);

} // namespace kx
