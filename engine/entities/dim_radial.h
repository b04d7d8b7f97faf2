#pragma once
// The radial dimension (type code 134) shows the radius of a circle: a line from the centre to the
// radial point on the circle, an arrowhead there and the text on the same ray, inside or outside the
// circle. The diametric dimension (135) shows the diameter the same way, across the circle from the
// far point to the radial point. The angle is the ray's direction; it is not saved.
#include "database/prop_table_fwd.h"
#include "entities/dim.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

namespace kx {

enum : int {
    kPropDimDiaCenter = 4079,
    kPropDimDiaRadial = 4080,
    kPropDimDiaText = 4081,
    kPropDimRadCenter = 4092,
    kPropDimRadRadial = 4093,
    kPropDimRadText = 4094,
};

// Flag: the text point lies nearer the centre than the radial point.
constexpr uint32_t kDimTextInside = 0x4;

class KxDbDimRad : public KxDbDim {
public:
    struct PointIds {
        int coordinates[6]; // X then Y of the centre, the radial point, the text point
        int center, radial, text;
    };

    explicit KxDbDimRad(KxDbBlock* block, uint64_t objectId = 0) : KxDbDimRad(block, kEntDimRad, objectId) {}

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    std::u16string_view TypeName() const override { return u"Radial Dimension"; }
    std::u16string DimensionText() const override;
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the centre, 1 the radial point, 2 the text point.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    // The whole dimension moves, wherever the window lies.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;

    static std::span<const KxPropSpec<KxDbDimRad>> PropTable();

    // The text keeps its distance from the circle, on its side.
    void SetCenter(const CGePoint& point);
    void SetRadialPoint(const CGePoint& point);
    // Near its ray (within the tolerance in X and Y; a negative one is half the text height) the text
    // stays on the ray at the dragged distance; elsewhere the ray turns through it. The radial point
    // follows the ray at the radius.
    void SetTextPoint(const CGePoint& point, double tolerance);
    // Sets one coordinate, the other kept.
    bool SetCoordinate(int propertyId, double value);

    double Radius() const { return measured_ / MeasuredPerRadius(); }

    CGePoint center;
    CGePoint radialPoint;
    CGePoint textPoint;
    double angle = 0;

protected:
    KxDbDimRad(KxDbBlock* block, uint16_t typeCode, uint64_t objectId) : KxDbDim(block, typeCode, objectId) {}

    virtual const PointIds& Ids() const;
    // The kind's property table.
    virtual std::span<const KxPropSpec<KxDbDimRad>> Props() const { return PropTable(); }
    // 1 for a radius, 2 for a diameter.
    virtual double MeasuredPerRadius() const { return 1; }
    virtual std::u16string_view DefaultPrefix() const { return u"R"; }

    void UpdateTextSide();
    void CopyRadialFrom(const KxDbDimRad& source);

private:
    // Stores the moved point, then turns the ray to it and keeps the text's offset from the circle.
    void MoveRayPoint(CGePoint& target, const CGePoint& point, int propertyId);
};

class KxDbDimDia : public KxDbDimRad {
public:
    explicit KxDbDimDia(KxDbBlock* block, uint64_t objectId = 0) : KxDbDimRad(block, kEntDimDia, objectId) {}

    KxDbEntity* Clone(KxDbBlock* target) override;
    std::u16string_view TypeName() const override { return u"Diametric Dimension"; }
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    // 0 the centre, 1 the radial point, 2 the far point, 3 the text point.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;

    static std::span<const KxPropSpec<KxDbDimRad>> PropTable();

    // The other end of the diameter.
    CGePoint FarPoint() const;
    // The radial point goes opposite the point through the centre.
    void SetFarPoint(const CGePoint& point);

protected:
    const PointIds& Ids() const override;
    std::span<const KxPropSpec<KxDbDimRad>> Props() const override { return PropTable(); }
    double MeasuredPerRadius() const override { return 2; }
    std::u16string_view DefaultPrefix() const override { return u"\u2205"; }
};

} // namespace kx
