#pragma once
// The point entity (type code 107): one position marked with a symbol. It is drawn with the
// drawing's point mode and size, so that changing the drawing's setting changes every point, unless
// it carries its own mode and size (the style override, entity flag 0x1000000); its own fields are
// kept either way but written only with the override.
#include "database/entity.h"
#include "display/disp_point.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

namespace kx {

// Point property identifiers; 1, 2 and 3 are the circle, square and rhombus rows.
enum : int {
    kPropPointCircle = 1,
    kPropPointSquare = 2,
    kPropPointRhomb = 3,
    kPropPointPosition = 3109,
};

// The style override: the point draws with its own mode and size.
constexpr uint32_t kEntFlagPointOwnStyle = 0x1000000;

// The point mode word and its bits are the display's (display/disp_point.h).

class KxDbPoint : public KxDbEntity {
public:
    // At (0, 0), with the mode and size of the block's drawing (the engine defaults without one);
    // not yet in the block.
    explicit KxDbPoint(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    std::u16string_view TypeName() const override { return u"Point"; }
    // Answers the position for the node mode only.
    bool HitTest(KxSnapQuery& query) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    // A point at the position the copy's chain carries it to.
    void AddExplodedPieces(KxExplodedCopy& copy) const override;
    // The point moves, wherever the stretch window lies.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    // Its mark, in its own style or (mode -1) in the drawing's as the view paints.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;

    const CGePoint& Position() const { return position_; }
    uint32_t Mode() const { return mode_; }
    double Size() const { return size_; }
    bool HasOwnStyle() const { return HasFlag(kEntFlagPointOwnStyle); }

    void SetPosition(const CGePoint& point);
    void SetX(double value);
    void SetY(double value);
    // Mode and size of its own, and the override on (the other bits of that flags byte cleared).
    void SetStyleOverride(double size, uint32_t mode);
    void SetSize(double value);
    void SetMode(uint32_t mode);
    // The mark from the value's low five bits; the figure bits stay.
    void SetShape(int mark);
    void SetCircle(bool on);
    void SetSquare(bool on);
    void SetRhomb(bool on);
    void SetFilled(bool on);
    // The override byte of the flags word, set to the override alone or cleared; no events.
    void SetOwnStyleFlag(bool on);

    // The typed property get and put: position and size in the double cell, the mode word in the
    // integer cell, the switches in the bool cell.
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (point_properties.cpp).
    static std::span<const KxPropSpec<KxDbPoint>> PropTable();

private:
    void SetModeBit(uint32_t bit, bool on);
    void GeometryChanged() const { NotifyChanged(false, 0); }

    CGePoint position_;
    uint32_t mode_;
    double size_;
};

} // namespace kx
