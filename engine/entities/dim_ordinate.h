#pragma once
// The ordinate dimension (type code 133) labels the X or the Y coordinate of its definition point at
// a text point, joined to the point by a leader with a jog; it has no arrowheads and no dimension
// line.
#include "database/prop_table_fwd.h"
#include "entities/dim.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

namespace kx {

enum : int {
    kPropDimOrdDef = 4106,
    kPropDimOrdText = 4107,
};

// Flags: the text lines up with the definition point (same X for an X ordinate, same Y for a Y
// ordinate) and follows it; the dimension labels X (clear: Y).
constexpr uint32_t kDimOrdTextAligned = 0x1;
constexpr uint32_t kDimOrdXAxis = 0x2;

class KxDbDimOrd : public KxDbDim {
public:
    explicit KxDbDimOrd(KxDbBlock* block, uint64_t objectId = 0) : KxDbDim(block, kEntDimOrd, objectId) {}

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    std::u16string_view TypeName() const override { return u"Ordinate Dimension"; }
    std::u16string DimensionText() const override;
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the definition point, 1 the text point.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    // The measured value: the point's X for an X ordinate, its Y for a Y ordinate.
    void UpdateGeometry() override;

    static std::span<const KxPropSpec<KxDbDimOrd>> PropTable();
    // Sets one coordinate of the definition or the text point, the other kept.
    bool SetCoordinate(int propertyId, double value);

    bool IsXOrdinate() const { return (dimFlags_ & kDimOrdXAxis) != 0; }
    // With the text aligned, the text point follows the point on the labelled coordinate.
    void SetDefPoint(const CGePoint& point);
    // A point within the tolerance of the definition point's X (X ordinate) or Y (Y ordinate) lines
    // up with it; a negative tolerance is half the text height, 0 places the point as given.
    void SetTextPoint(const CGePoint& point, double tolerance);
    // Which coordinate is labelled; no event.
    void SetAxisFlag(bool xAxis);

    CGePoint defPoint;
    CGePoint textPoint;

private:
    void Transformed();
};

} // namespace kx
