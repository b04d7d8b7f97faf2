#pragma once
// The object-snap query handed to every entity's HitTest slot: the view's object snap fills the
// request (modes, cursor, the running command's last point, the aperture), the entity answers the
// snap point it offers nearest the cursor. Over all candidate entities the view keeps the answer
// with the smallest distance.
#include "foundation/ge_point.h"

#include <cstdint>

namespace kx {

class KxDbEntity;
class KxViewState;

// Object-snap mode bits.
enum : uint32_t {
    kSnapNode = 1,
    kSnapEndpoint = 2,
    kSnapMidpoint = 4,
    kSnapCenter = 8,
    kSnapNearest = 16,
    kSnapIntersection = 32,
    kSnapPerpendicular = 64,
    kSnapTangent = 128,
    kSnapQuadrant = 256,
    kSnapInsertion = 512,
    kSnapNone = 1024, // one-shot only: no object snap for the next point
};

struct KxSnapQuery {
    // Request.
    uint32_t modes = 0;
    CGePoint point; // the cursor
    bool hasReference = false;
    CGePoint reference;   // the running command's last point
    double tolerance = 0; // the aperture, in world units
    KxViewState* view = nullptr;
    // Answer.
    uint32_t kind = 0; // the mode bit of the point found
    CGePoint result;
    double distance = 0; // from the cursor to the result
    // An entity that can give a perpendicular or tangent point once the last point is known.
    KxDbEntity* pendingEntity = nullptr;

    // The insertion point as the answer, when insertion snap is asked for.
    bool TakeInsertion(const CGePoint& position)
    {
        if (!(modes & kSnapInsertion))
            return false;
        kind = kSnapInsertion;
        result = position;
        distance = point.DistanceTo(position);
        return true;
    }
};

} // namespace kx
