#pragma once
// The construction line entity (type code 108): an infinite straight line through a base point in a
// direction, or with its ray flag a ray that starts at the base point. Its geometry part is the
// kernel's construction line, which the intersections read directly.
#include "database/entity.h"
#include "foundation/ge_xline.h"
#include "foundation/property_ids.h"

namespace kx {

// Construction line property identifiers only the engine uses; the public ones are in foundation/property_ids.h.
enum : int {
    kPropXlineBase = 3148,
};

class KxDbXline : public KxDbEntity, public CGeXline {
public:
    // Through (0, 0) along +x, not a ray; not yet in the block.
    explicit KxDbXline(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (xline_properties.cpp).
    static std::span<const KxPropSpec<KxDbXline>> PropTable();
    std::u16string_view TypeName() const override { return u"Xline"; }
    // A ray's base point as an end point, the nearest point, the perpendicular foot from the last point.
    bool HitTest(KxSnapQuery& query) override;
    // Drawn across the whole view, carried through the enclosing references.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the base point, 1 a rotation handle at the base point.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    // The base point scales; the direction stays.
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    // A parallel construction line at the distance, to the right of the direction when positive.
    bool Offset(double distance, int* count, KxDbEntity** made) override;
    // The whole line moves.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    int IntersectSegment(const CGeLine& segment) const override;

    // Each stores the value as it is and announces its property; the angle is not normalised.
    void SetBasePoint(const CGePoint& point);
    void SetBaseX(double value);
    void SetBaseY(double value);
    void SetAngle(double value);
    // The angle of the vector.
    void SetDirection(double dx, double dy);
    void SetRay(bool on);

    // The unit vector of the direction.
    CGePoint GetDirection() const;
    // The signed distance of the point from the line (positive to the left of the direction); false
    // when the point lies on it.
    bool GetOffsetDistance(const CGePoint& point, double& distance) const;

private:
    // The point at distance 1 along the direction.
    CGePoint SecondPoint() const;
    void GeometryChanged() const { NotifyChanged(false, 0); }
};

} // namespace kx
