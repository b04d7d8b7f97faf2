#pragma once
// The viewport entity (type code 116): a frame on a paper-space layout through which a part of model
// space shows at the viewport's own centre, scale and rotation. It keeps the layers frozen in it. Its
// own grips and transforms move and size the frame; the view follows the setters and the active
// viewport's grips.
#include "database/viewport_base.h"

namespace kx {

class KxDbViewport : public KxDbViewportBase {
public:
    explicit KxDbViewport(KxDbBlock* block, uint64_t objectId = 0) : KxDbViewportBase(block, objectId) {}

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    // Frame and view in the target block; no frozen layers, not active.
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    std::u16string_view TypeName() const override { return u"Viewport"; }
    // The model view through the frame, then the frame's four sides.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    // The frame's four values; nothing is recomputed on the way back.
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the frame's centre, 1 to 4 its corners from the lower left, clockwise.
    bool GetGrip(int index, KxGrip& grip) override;
    // The centre moves the frame; a corner moves with its opposite corner staying.
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    // The frame moves; the view is not recomputed and only the drawing is told.
    void Move(const CGePoint& displacement) override;
    // The frame's centre is scaled or turned; the frame stays upright and the view keeps its angle.
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& /*axis*/) override {}

    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (viewport_properties.cpp).
    static std::span<const KxPropSpec<KxDbViewport>> PropTable();

    // ---- Frame setters (the view setters are the base's). ----
    // Stored as given (3715).
    void SetSheetRect(const CGeRect& rect);
    // The frame moves to start at the value, keeping its size (3703, 3704).
    void SetLeft(double x);
    void SetBottom(double y);
    // The side takes the value, the opposite side stays (3707, 3708).
    void SetRight(double x);
    void SetTop(double y);
    // A size not above 0 keeps the frame, but the view is recomputed and the change reported.
    void SetWidth(double width);
    void SetHeight(double height);
};

} // namespace kx
