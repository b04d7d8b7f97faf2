#pragma once
// A vertex of a polyline (or multiline): a member of its owner's vertex list, in drawing order, and an
// engine handle of its own. The vertex value is read by the owner's fit type: the bulge of the segment
// that starts here, a corner radius or a fixed mark.
#include "foundation/ge_point.h"
#include "foundation/vy_object.h"

#include <cstdint>

namespace kx {

class KxDbEntity;

constexpr uint16_t kVertexMarker = 13852;

// Vertex flag bits.
enum : uint8_t {
    kVertexPathEnd = 0x1,   // the path ends at this vertex
    kVertexGenerated = 0x2, // a point of a simplified copy of the drawn path
};

// Vertex property identifiers the setters announce.
enum : int {
    kPropVertexZ = 5003,
    kPropVertexPathEnd = 5005,
    kPropVertexRadius = 5007,
    kPropVertexBulge = 5021,
    kPropVertexPoint = 5031,
};

class KxVertex : public CVyObject {
public:
    // Z 0, flags 0, not yet in a list.
    KxVertex(KxDbEntity* owner, const CGePoint& point, double bulge, double startWidth, double endWidth);
    // A copy of the source's point, Z, value, flags and widths for another owner.
    KxVertex(KxDbEntity* owner, const KxVertex& source);

    KxDbEntity* Owner() const { return owner_; }
    KxVertex* NextVertex() const { return static_cast<KxVertex*>(Next()); }
    KxVertex* PrevVertex() const { return static_cast<KxVertex*>(Prev()); }
    bool IsPathEnd() const { return (flags & kVertexPathEnd) != 0; }

    void SetZ(double value);
    // Without force, the last vertex of an open polyline starts no segment: it keeps 0, silently.
    void SetBulge(double value, bool force);
    // Without force, the first and last vertex of an open polyline have no corner: 0, silently.
    void SetRadius(double value, bool force);
    void SetPathEnd(bool on);
    // Marks the drawing modified and fires 599, then EntProp(owner, id): only for a polyline that
    // belongs to a block.
    void NotifyChanged(int propertyId) const;

    CGePoint point;
    double z = 0;
    double bulge = 0;
    uint8_t flags = 0;
    double startWidth = 0;
    double endWidth = 0;

private:
    bool IsEndOfOpenPolyline(const KxVertex* end) const;

    KxDbEntity* owner_;
};

} // namespace kx
