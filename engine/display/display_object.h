#pragma once
// The base of every display object: what one entity's display-building operation appends to its
// group, replayed by the painter into a device context and asked by picking and selection. Colours
// are resolved when the object is built: an RGB value (red in the low byte) or kForegroundMarker.
//
// A view of a million entities holds a million objects: an object keeps only what painting and picking
// read, in as few bytes as its fields allow, and links to the next object of its group itself.
#include "database/disp_db_ent.h"
#include "database/view_display.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"

#include <cstdint>

namespace platform {
class Canvas;
}

namespace kx {

class CDispGroup;
class CDispList;
class CGeVertexList;
struct KxEntityMotion;

// Display object kinds, kept in CDispObj::kind.
enum KxDispKind : uint8_t {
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

class CDispObj {
public:
    // Everything else 0, alpha opaque.
    CDispObj(KxDispKind objectKind, CDispDbEnt* entity);
    virtual ~CDispObj() = default;
    CDispObj(const CDispObj&) = delete;
    CDispObj& operator=(const CDispObj&) = delete;

    // Moves the object with its entity's motion, exactly as a rebuild would place it; false, the object
    // left as it was, when it cannot.
    virtual bool FollowMotion(const KxEntityMotion& /*motion*/) { return false; }
    // Recomputes extents from the object's geometry.
    virtual void UpdateExtents() {}
    // The larger side of the extents, in world units: below 2 pixels the painter sets one pixel.
    virtual double Size() const { return x2 - x1 > y2 - y1 ? x2 - x1 : y2 - y1; }
    // How far the object draws past its extents, in screen pixels, at that many drawing units a screen
    // pixel: only what keeps its size on the device reaches past them.
    virtual KxScreenReach ReachPastExtents(double /*unitsPerScreenPixel*/) const { return {}; }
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

    // The next object of the group, in drawing order.
    CDispObj* Next() const { return next_; }

private:
    friend class CDispGroup;
    CDispObj* next_ = nullptr;

public:
    CGeRect Box() const;
    bool HasExtents() const { return x1 != 0 || y1 != 0 || x2 != 0 || y2 != 0; }
    void SetExtents(const CGeRect& box);

    CDispDbEnt* owner;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    uint32_t penColor = 0;
    uint32_t fillColor = 0;
    uint16_t colorSelector = 0; // the part the colours were taken for
    int16_t lineweight = 0;     // pixels, in a model view with lineweights displayed
    uint8_t alpha = 255;
    KxDispKind kind;
    bool hatch = false; // a line of a hatch pattern
};

} // namespace kx
