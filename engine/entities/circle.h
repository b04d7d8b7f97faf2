#pragma once
// The circle entity (type code 103): a full circle given by its centre and radius, optionally filled
// and bordered. Its circle part is the kernel circle, whose operations work on it directly. The
// radius always stays above kMinRadius.
#include "database/entity.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_circle.h"
#include "foundation/property_ids.h"

namespace kx {

class CGeVertexList;

// Circle property identifiers only the engine uses; the public ones are in foundation/property_ids.h.
enum : int {
    kPropCircleCenter = 3210,
};

class KxDbCircle : public KxDbEntity, public CGeCircle {
public:
    // Centre (0, 0), radius 1; not yet in the block.
    explicit KxDbCircle(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    std::u16string_view TypeName() const override { return u"Circle"; }
    bool HitTest(KxSnapQuery& query) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the centre, 1 to 4 the quadrant points right, left, top, bottom.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    // A concentric circle, larger for a positive distance; false when the distance would leave no
    // circle.
    bool Offset(double distance, int* count, KxDbEntity** made) override;
    // With EXPLODEARC on, a closed polyline of 4 x SPLINESEGS straight segments; false while it is off.
    bool Explode(int* count, KxDbEntity** made) override;
    // A circle, or lines around it where the copy's chain stretches it unevenly.
    void AddExplodedPieces(KxExplodedCopy& copy) const override;
    // The whole circle moves, wherever the stretch window lies.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    // A circle, or through a reference that stretches it unevenly a closed ring of 120 sides.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    int IntersectSegment(const CGeLine& segment) const override;

    void SetCenter(const CGePoint& point);
    void SetCenterX(double value);
    void SetCenterY(double value);
    // Each answers false, changing nothing, when the radius would not be above kMinRadius.
    bool SetRadius(double value);
    bool SetDiameter(double value);
    bool SetCircumference(double value);
    bool SetArea(double value);

    // Distance from the point to the circle, positive outside; false when the point is on it.
    bool OffsetDistanceTo(const CGePoint& point, double& distance) const;
    // 72 points of the outline and the first one again, open.
    void GetGeOutline(CGeVertexList& outline) const;

    // The typed property get and put: reals in the double cell, switches in the bool cell.
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (circle_properties.cpp).
    static std::span<const KxPropSpec<KxDbCircle>> PropTable();

private:
    bool ChangeRadius(double radius);
    void GeometryChanged() const { NotifyChanged(false, 0); }
};

} // namespace kx
