#pragma once
// The arc entity (type code 104): part of a circle given by its centre, radius, start angle and
// signed sweep (positive counter-clockwise). Filled, it is drawn as the segment between the arc and
// its chord, or with the sector flag as the sector closed through the centre. Its arc part is the
// kernel arc, whose operations work on it directly.
#include "database/entity.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/property_ids.h"

namespace kx {

class CGeVertexList;

// Arc property identifiers only the engine uses; the public ones are in foundation/property_ids.h.
enum : int {
    kPropArcCenter = 3251,
};

class KxDbArc : public KxDbEntity, public CGeArc {
public:
    // Centre (0, 0), radius 1, start angle 0, sweep 1 radian; not yet in the block.
    explicit KxDbArc(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    std::u16string_view TypeName() const override { return u"Arc"; }
    bool HitTest(KxSnapQuery& query) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 start, 1 middle, 2 end, 3 centre; 4 the rotation handle at the centre; 5 and 6 the handles
    // of the start and end angles; 7 the radius handle on the curve.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    // A concentric arc with the same angles, the radius grown by the distance; false when the
    // distance would leave no arc.
    bool Offset(double distance, int* count, KxDbEntity** made) override;
    // With EXPLODEARC on, an open polyline through the arc's points (SPLINESEGS per quarter turn, at
    // least 3; a sector ends at the centre); false while it is off.
    bool Explode(int* count, KxDbEntity** made) override;
    // An arc, or lines along it where the copy's chain stretches it unevenly.
    void AddExplodedPieces(KxExplodedCopy& copy) const override;
    // The start, middle and end points strictly inside a stretch window of the block's selection
    // move and the arc is rebuilt through the three; points in a line leave it as it was. No event.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    // An arc, or through a reference that stretches it unevenly a chain of its points.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    int IntersectSegment(const CGeLine& segment) const override;

    void SetCenter(const CGePoint& point);
    void SetCenterX(double value);
    void SetCenterY(double value);
    // False, changing nothing, unless above kMinRadius.
    bool SetRadius(double value);
    void SetStartAngle(double angle);
    // A sweep of 0.0001 or less is not taken (the events still fire).
    void SetArcAngle(double angle);
    void SetSector(bool on);

    // Geometry from points for the arc commands: written directly, no events; false (arc unchanged)
    // when the points admit no arc.
    bool SetFromStartEndTangent(const CGePoint& start, const CGePoint& end, double tangentAngle);
    // A radius below half the chord is raised to it.
    bool SetFromEndsAndRadius(const CGePoint& start, const CGePoint& end, double radius);
    // Counter-clockwise from the start round to the direction of the third point.
    bool SetFromCenterStartEnd(const CGePoint& start, const CGePoint& centre, const CGePoint& endDirection);

    // Distance from the point to the arc's circle, positive outside; false when the point is on it.
    bool OffsetDistanceTo(const CGePoint& point, double& distance) const;
    // 72 points along the arc (a sector: 71 and the centre).
    void GetGeOutline(CGeVertexList& outline) const;
    // How many points draw the sweep when the arc cannot stay an arc on screen.
    static int SegmentCount(double sweep);

    // The typed property get and put: reals in the double cell, switches in the bool cell.
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (arc_properties.cpp).
    static std::span<const KxPropSpec<KxDbArc>> PropTable();

private:
    // Radius, angles and centre of an arc built by the kernel; the sector flag stays.
    void TakeGeometry(const CGeArc& built);
    void GeometryChanged() const { NotifyChanged(false, 0); }
};

} // namespace kx
