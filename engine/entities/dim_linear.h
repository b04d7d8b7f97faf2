#pragma once
// The linear dimensions: the rotated dimension (type code 131) measures the distance between two
// definition points along its rotation angle, the aligned dimension (132) along the line through
// them. The dimension line runs through the text point in the direction of the angle; its ends are
// the feet of the perpendiculars from the definition points, joined to them by extension lines.
#include "database/prop_table_fwd.h"
#include "entities/dim.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

namespace kx {

enum : int {
    kPropDimAliDef1 = 4057,
    kPropDimAliDef2 = 4058,
    kPropDimAliText = 4059,
    kPropDimRotDef1 = 4128,
    kPropDimRotDef2 = 4129,
    kPropDimRotText = 4130,
};

// Flag: the text was snapped to the middle of the dimension line and stays there.
constexpr uint32_t kDimTextCentred = 0x1;

class KxDbDimLinear : public KxDbDim {
public:
    // The property numbers of a kind's points: the six coordinates (X then Y of the first point, the
    // second, the text point) and the three points.
    struct PointIds {
        int coordinates[6];
        int def1, def2, text;
    };

    KxDbDimLinear(KxDbBlock* block, uint16_t typeCode, uint64_t objectId);

    // The ends of the dimension line, E1 and E2.
    void GetDimLine(CGePoint& e1, CGePoint& e2) const;

    // With the text centred, the text point follows to the middle of the line.
    void SetDefPoint1(const CGePoint& point);
    void SetDefPoint2(const CGePoint& point);
    // A point within the tolerance of the line snaps onto it (onto its middle within the tolerance
    // of it, which centres the text); with alongLine only the snap to the middle is tried. A
    // negative tolerance is half the text height; 0 places the text point as given.
    void SetTextPoint(const CGePoint& point, bool alongLine, double tolerance);
    // Sets one coordinate, the other kept.
    bool SetCoordinate(int propertyId, double value);

    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;

    std::u16string DimensionText() const override;
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 and 1 the definition points, 2 the text point, 3 and 4 the ends of the dimension line, which
    // move the line sideways.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    // The measured value: the distance between the definition points along the angle.
    void UpdateGeometry() override;

    CGePoint defPoint1;
    CGePoint defPoint2;
    CGePoint textPoint;
    double angle = 0;

protected:
    virtual const PointIds& Ids() const = 0;
    // The rotated dimension's text keeps ".0" on whole numbers.
    virtual bool KeepsPointZero() const = 0;
    // The aligned dimension turns with its points.
    virtual void DefPointsMoved() {}
    // The kind's property table.
    virtual std::span<const KxPropSpec<KxDbDimLinear>> Props() const = 0;

    void WritePoints(CVyStream& stream) const;
    void ReadPoints(CVyStream& stream);
    void CopyLinearFrom(const KxDbDimLinear& source);

private:
    void SetDefPoint(CGePoint& target, const CGePoint& point, int propertyId);
};

class KxDbDimRot : public KxDbDimLinear {
public:
    explicit KxDbDimRot(KxDbBlock* block, uint64_t objectId = 0) : KxDbDimLinear(block, kEntDimRot, objectId) {}

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    std::u16string_view TypeName() const override { return u"Rotated Dimension"; }
    // The angle turns with the points.
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;

    void SetAngle(double value);
    // The rows of the angle, the points, the style and the text.
    static std::span<const KxPropSpec<KxDbDimLinear>> PropTable();

protected:
    const PointIds& Ids() const override;
    bool KeepsPointZero() const override { return true; }
    std::span<const KxPropSpec<KxDbDimLinear>> Props() const override { return PropTable(); }
};

class KxDbDimAli : public KxDbDimLinear {
public:
    explicit KxDbDimAli(KxDbBlock* block, uint64_t objectId = 0) : KxDbDimLinear(block, kEntDimAli, objectId) {}

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    std::u16string_view TypeName() const override { return u"Aligned Dimension"; }
    static std::span<const KxPropSpec<KxDbDimLinear>> PropTable();
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;

protected:
    const PointIds& Ids() const override;
    bool KeepsPointZero() const override { return false; }
    // The angle follows the direction from the first point to the second.
    void DefPointsMoved() override;
    std::span<const KxPropSpec<KxDbDimLinear>> Props() const override { return PropTable(); }
};

} // namespace kx
