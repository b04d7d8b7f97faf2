#pragma once
// The ellipse entity (type code 109): a full ellipse or an elliptical arc given by its centre, two
// radii, the rotation of its first axis, a start angle and a signed sweep (0 for the full ellipse).
// Filled, an arc is drawn as a sector only with the sector flag. Its ellipse part is the kernel
// ellipse, whose operations work on it directly.
#include "database/entity.h"
#include "foundation/ge_ellipse.h"

#include <vector>

namespace kx {

class CGeVertexList;

// Ellipse property identifiers only the engine uses; the public ones are in foundation/property_ids.h.
enum : int {
    kPropEllCenter = 3283,
};

class KxDbEllipse : public KxDbEntity, public CGeEllipse {
public:
    // A unit circle at the origin that keeps its first radius the major one; not yet in the block.
    explicit KxDbEllipse(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    // One row more than ListProps fills: the property window skips the refused last row.
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    std::u16string_view TypeName() const override { return u"Ellipse"; }
    bool HitTest(KxSnapQuery& query) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 centre, 1 rotation handle, 2 to 5 the axis ends (+r1, -r1, +r2, -r2), 6 and 7 the start and
    // end angle handles (both at the start point on a full ellipse).
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    // With EXPLODEARC on, a polyline of straight segments through the ellipse's points (closed for a
    // full ellipse or a sector); false while it is off.
    bool Explode(int* count, KxDbEntity** made) override;
    // Lines along the ellipse's drawn chain, for the exploded copy of a drawing.
    void AddExplodedPieces(KxExplodedCopy& copy) const override;
    // A concentric ellipse scaled evenly so that its first radius grows by the distance; false when
    // that leaves no ellipse.
    bool Offset(double distance, int* count, KxDbEntity** made) override;
    // The whole ellipse moves whatever the window.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    // Always a chain of points: SPLINESEGS per quarter turn of the sweep.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;

    void SetCenter(const CGePoint& point);
    void SetCenterX(double value);
    void SetCenterY(double value);
    // False, changing nothing and announcing nothing, when the kernel refuses the radius.
    bool SetRadius1(double value);
    bool SetRadius2(double value);
    void SetRatio(double value);
    void SetRotation(double angle);
    void SetStartAngle(double angle);
    // Magnitudes below 0.001 or within 0.001 of a full turn make the ellipse full.
    void SetArcAngle(double angle);
    void SetSector(bool on);

    // Points a chain of the ellipse takes with the points per quarter (SPLINESEGS when 0 or less).
    int PointCount(int perQuarter) const;
    // That chain, its first point repeated at the end; the list is not marked closed.
    void GetGeOutline(CGeVertexList& outline, int perQuarter) const;
    // How far an offset through the point goes, measured along the first radius; false on the curve.
    bool OffsetDistanceTo(const CGePoint& point, double& distance) const;

    // The typed property get and put: reals in the double cell, switches in the bool cell.
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (ellipse_properties.cpp).
    static std::span<const KxPropSpec<KxDbEllipse>> PropTable();

private:
    void GeometryChanged() const { NotifyChanged(false, 0); }
};

} // namespace kx
