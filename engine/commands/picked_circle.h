#pragma once
// The commands that work on a picked circle or arc take an arc as its full circle.
#include "foundation/ge_circle.h"

namespace kx {

class KxDbEntity;

// False, circle unchanged, for anything but a circle or an arc.
bool CircleOf(const KxDbEntity* entity, CGeCircle& circle);

} // namespace kx
