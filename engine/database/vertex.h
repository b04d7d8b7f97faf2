#pragma once
// A vertex of a polyline (or multiline): a member of its owner's vertex list, in drawing order, and an
// engine handle of its own. The vertex value is read by the owner's fit type: the bulge of the segment
// that starts here, a corner radius or a fixed mark.
#include "database/prop_table_fwd.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"
#include "foundation/vy_object.h"

#include <cstddef>
#include <cstdint>

namespace kx {

class CGeArc;
class KxDbEntity;
enum class PropCellKind : int;

constexpr uint16_t kVertexMarker = 13852;

// Vertex flag bits.
enum : uint8_t {
    kVertexPathEnd = 0x1,   // the path ends at this vertex
    kVertexGenerated = 0x2, // a point of a simplified copy of the drawn path
};

// Vertex property identifiers (5001 to 5025); the point setter announces 5031.
enum : int {
    kPropVertexPoint = 5031,
};

class KxVertex : public CVyObject {
public:
    // Z 0, flags 0, not yet in a list.
    KxVertex(KxDbEntity* owner, const CGePoint& at, double arcBulge, double widthAtStart, double widthAtEnd);
    // A copy of the source's point, Z, value, flags and widths for another owner.
    KxVertex(KxDbEntity* owner, const KxVertex& source);

    // Vertices come from a pool of their own: an import makes millions.
    static void* operator new(size_t size);
    static void operator delete(void* vertex, size_t size);

    KxDbEntity* Owner() const { return owner_; }
    KxVertex* NextVertex() const { return static_cast<KxVertex*>(Next()); }
    KxVertex* PrevVertex() const { return static_cast<KxVertex*>(Prev()); }
    bool IsPathEnd() const { return (flags & kVertexPathEnd) != 0; }

    void SetPoint(double x, double y);
    void SetZ(double value);
    // Without force, the last vertex of an open polyline starts no segment: it keeps 0, silently.
    void SetBulge(double value, bool force);
    // Without force, the first and last vertex of an open polyline have no corner: 0, silently.
    void SetRadius(double value, bool force);
    void SetPathEnd(bool on);
    // A fixed vertex of a linear-quadratic curve holds 0, a free one 1.
    void SetFixed(bool fixed);
    // Marks the drawing modified and fires 599, then EntProp(owner, id) for a polyline that belongs
    // to a block; a multiline measures its path again and fires only 599.
    void NotifyChanged(int propertyId) const;

    // ---- The segment from this vertex to its successor: the next vertex, or the first one after the
    // last vertex of a closed polyline. 0 without a successor. ----
    KxVertex* Successor() const;
    double GetSegDX() const;
    double GetSegDY() const;
    double GetSegAngle() const;
    double GetSegLength() const;
    // The arc the bulge makes towards the next vertex in the list (a multiline's closing segment
    // included); 0 for a straight segment and for the last vertex.
    double GetArcAngle() const;
    double GetArcHeight() const;
    double GetArcLength() const;
    double GetArcRadius() const;
    // Position in the owner's vertex list from 0; -1 for an owner that keeps no vertex list.
    int GetIndex() const;
    // From `first` on, the first vertex whose x and y both lie strictly within the tolerance of the
    // point; null when none does.
    static KxVertex* FindNear(KxVertex* first, const CGePoint& point, double tolerance);
    // Where a vertex added after this one goes, 50 pixels on: toward the successor (at most halfway)
    // and before it; in a closed list after the last vertex, toward the first one, appended; else
    // past the open end along the last segment (along x for a lone vertex), appended.
    struct InsertPlace {
        CGePoint point;
        KxVertex* before = nullptr;
    };
    InsertPlace PlaceAfter(const KxVertex& first, bool closed, double pixelSize);

    // ---- Properties by number (5001 to 5025) through the property value cells. ----
    bool GetProp(int propertyId) const;
    // True when the value was taken; the segment puts move the successor's point without an event.
    bool PutProp(int propertyId, PropCellKind cell);
    static std::span<const KxPropSpec<KxVertex>> PropTable();

    CGePoint point;
    double z = 0;
    double bulge = 0;
    uint8_t flags = 0;
    double startWidth = 0;
    double endWidth = 0;

private:
    bool IsEndOfOpenPolyline(const KxVertex* end) const;
    bool OwnedByPath() const;
    // The vertex the arc of this vertex's bulge runs to: the next one in the list; for a multiline
    // also the first one after the last of a closed multiline.
    const KxVertex* ArcEnd() const;
    // After an edit of the point or value: a multiline owner measures its path again.
    void OwnerPathChanged() const;
    // The arc towards the next vertex in the list; false when the segment is straight or there is none.
    bool SegmentArc(CGeArc& arc) const;
    bool SetArcAngle(double angle);
    bool SetArcHeight(double height);
    // Move the successor so that the segment runs that far along the axis, or has that direction or
    // length; false without a segment (or for a length not above 0).
    template <double CGePoint::*Axis>
    bool SetSegRun(double run);
    bool SetSegAngle(double angle);
    bool SetSegLength(double length);

    KxDbEntity* owner_;
};

} // namespace kx
