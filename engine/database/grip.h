#pragma once
// One grip shown on a selected entity: the handle the user drags to edit it. Entities describe their
// grips through their GetGrip slot, filling the record with SetPoint (and the angle where it matters);
// the drawing window draws each grip where GetPoint says and hands drags back to the entity's
// MoveGrip slot.
#include "foundation/ge_point.h"
#include "foundation/vy_object.h"

#include <cstdint>

namespace kx {

class KxDbEntity;

// Grip kinds: where the grip is drawn relative to its point.
enum KxGripKind : uint8_t {
    kGripPoint = 0,    // at the point
    kGripRotation = 1, // 32 pixels along the angle
    kGripHandle = 2,   // grip size + 12 pixels along the angle
    kGripVector = 3,   // grip size + 25 pixels along the angle
    kGripFar = 4,      // 32 pixels along the angle
    kGripLong = 5,     // 3.7 grip sizes along the angle
    kGripOnCurve = 6,  // at the point; only shows a direction
};

// Where the user's drag of the entity's grip to the point takes it: held to the grip's own direction
// while Control is down.
CGePoint DraggedGripPoint(const KxDbEntity& entity, int index, const CGePoint& point);

struct KxGrip : CVyObject {
    KxGrip() = default;
    // Copies what describes the grip; the copy is not selected and belongs to no list.
    KxGrip(const KxGrip& other);

    KxGrip* NextGrip() const { return static_cast<KxGrip*>(Next()); }

    // Kind, point and base point (the same point) at once.
    void SetPoint(uint8_t gripKind, const CGePoint& at);
    // Where the grip is drawn in a view whose pixels are pixelSize world units wide.
    CGePoint GetPoint(double pixelSize) const;

    KxDbEntity* entity = nullptr;
    int32_t index = 0;
    CGePoint point;
    // Directional grips are drawn with a line from here to their drawn position.
    CGePoint basePoint;
    uint8_t gripKind = kGripPoint;
    double angle = 0;
    uint8_t selected = 0; // picked for dragging
};

} // namespace kx
