#pragma once
// The multi-line text entity (type code 122): a paragraph of formatted text placed by an insertion
// point and a rotation. Its content and layout are a KxMText, whose items lie relative to the
// insertion point and unrotated, so a move or a rotation needs no new layout; a change of content or
// size sets the changed bit and the next regeneration lays the text out again.
#include "database/entity.h"
#include "entities/formatted_text.h"
#include "entities/text_shared.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbTextStyle;

enum : int {
    kPropMTextPosition = 3468,
    // Rows known only to the property list: the laid-out item count and the line space distance.
    kPropMTextItemCount = 1,
    kPropMTextLineDistance = 2,
};

class KxDbMText : public KxDbEntity {
public:
    static constexpr double kMaxOblique = kMaxTextOblique;
    static constexpr double kMinLineSpacing = 0.25;
    static constexpr double kMaxLineSpacing = 4;
    static constexpr double kMaxCharSpacing = 3;

    // At the origin with the formatted text's initial values, in the drawing's current text style;
    // not yet in the block.
    explicit KxDbMText(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    // The target drawing's style of the same name, added there as a copy when it has none.
    void Relink(KxDbDrawing& source, KxDbDrawing& target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (mtext_properties.cpp).
    static std::span<const KxPropSpec<KxDbMText>> PropTable();
    std::u16string_view TypeName() const override { return u"MText"; }
    // One glyph object per drawn character, a segment per fraction bar, underline and overline, each
    // in its item's colour; a preview adds the wrap frame.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the insertion point, 1 the rotation grip, 2-5 the frame corners while the text wraps.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    // The wrap width follows the x factor, the height the y factor.
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    // The direction turns as a mirror image would and the mirror flag toggles.
    void Mirror(const CGeLine& axis) override;
    // One polyline per drawn character; bars and lines are not exploded.
    bool Explode(int* count, KxDbEntity** first) override;
    void UpdateGeometry() override { text.Layout(); }
    KxDbTableRecord* MeasuringTextStyle() const override;

    // ---- Setters: the convention of every entity setter (changed bit, modified mark, events). ----
    void SetPosition(const CGePoint& point); // no changed bit
    void SetPositionX(double value);
    void SetPositionY(double value);
    bool SetAlignment(int code); // 0-8
    bool SetWrapWidth(double width);
    // Characters below code 32 are dropped; false, nothing changed, when more remain than the file
    // readers take.
    bool SetText(std::u16string_view string);
    void SetTextStyle(KxDbTextStyle* style);
    bool SetStyleBySerial(int32_t serial);
    bool SetStyleByName(std::u16string_view name);
    void SetAngle(double angle);        // no changed bit
    bool SetHeight(double height);      // 0 (by style) or above
    bool SetWidthFactor(double factor); // 0 (by style) or 0.05 to 20
    bool SetOblique(double angle);      // within plus or minus kMaxOblique
    void SetMirror(bool on);
    bool SetLineSpacing(double factor); // kMinLineSpacing to kMaxLineSpacing
    // The factor of a baseline distance at the text's own height; refused while that is 0.
    bool SetLineSpacingDistance(double distance);
    bool SetCharSpacing(double factor); // 0 to kMaxCharSpacing

    // The wrap frame: bottom-left, top-left, top-right, bottom-right, mirrored and rotated about the
    // insertion point; false while the text does not wrap.
    bool GetFrameCorners(CGePoint corners[4]) const;
    // A fraction bar's ends, rotated, without the insertion point.
    void GetBarSegment(const KxLayoutItem& bar, CGePoint& start, CGePoint& end) const;
    const std::u16string& Text() const { return text.Text(); }
    // The baseline distance the line spacing gives at the text's own height.
    double LineSpacingDistance() const;

    KxMText text;
    CGePoint position;
    double cosine = 1, sine = 0; // of text.rotation

private:
    // A setter's tail: the changed bit, then the setter convention with the property.
    void ChangedGeometry(int propertyId);
    // The rotation normalised, with its cosine and sine.
    void TurnTo(double angle);
    // Calls visit(item, glyph, placement) for every laid-out character of code above 32.
    template <class Visit>
    void ForEachGlyph(Visit visit) const;
};

} // namespace kx
