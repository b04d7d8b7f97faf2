#pragma once
// The base of every display object: what one entity's display-building operation appends to its
// group, replayed by the painter into a device context and asked by picking and selection. Colours
// are resolved when the object is built: an RGB value (red in the low byte) or kForegroundMarker.
#include "database/disp_db_ent.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "foundation/vy_object.h"

#include <cstdint>

namespace platform {
class Canvas;
}

namespace kx {

class CDispGroup;
class CDispList;
class CGeVertexList;

// Display object kinds, kept in CVyObject::kind.
enum KxDispKind : uint16_t {
    kDispPoint = 1,
    kDispLine = 2,
    kDispXline = 3,
    kDispShape = 4,
    kDispChar = 5,
    kDispImage = 6,
    kDispVport = 7,
    kDispText = 8,
    kDispWidseg = 9,
    kDispCircle = 10,
    kDispArc = 11,
    kDispTin = 12,
    kDispUnknown = 101,
};

class CDispObj : public CVyObject {
public:
    // Everything else 0, alpha opaque.
    CDispObj(uint16_t objectKind, CDispDbEnt* entity, CDispGroup* ownerGroup);

    // Recomputes extents and size from the object's geometry.
    virtual void UpdateExtents() {}
    // Infinite objects take no part in culling.
    virtual bool IsInfinite() const { return false; }
    // Draws with the pen and brush that the painter selected.
    virtual void Draw(platform::Canvas& dc, CDispList& list) = 0;
    // The object's outline crosses the polygon.
    virtual bool CrossesPolygon(const CGeVertexList& /*polygon*/) const { return false; }
    // The object touches the rectangle (pick box and crossing selection).
    virtual bool CrossesRect(const CGeRect& /*rect*/, const CDispList& /*list*/) const { return false; }
    // The object lies wholly inside the polygon.
    virtual bool IsInsidePolygon(const CGeVertexList& /*polygon*/) const { return false; }
    // The interior counts for picking.
    virtual bool IsFilled() const { return false; }
    // The point lies in the object's interior.
    virtual bool ContainsPoint(const CGePoint& /*point*/) const { return false; }
    virtual bool NeedsPen() const { return true; }
    virtual bool NeedsBrush() const { return false; }

    CGeRect Box() const;
    bool HasExtents() const { return x1 != 0 || y1 != 0 || x2 != 0 || y2 != 0; }
    // Extents from the box, size the larger side.
    void SetExtents(const CGeRect& box);

    CDispGroup* group;
    uint32_t colorSelector = 0;
    uint8_t hatch = 0; // a line of a hatch pattern
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double size = 0; // larger side of the extents, world units
    CDispDbEnt* owner;
    uint32_t penColor = 0;
    int lineweight = 0; // pixels, in a model view with lineweights displayed
    uint32_t fillColor = 0;
    int alpha = 255;
};

} // namespace kx
