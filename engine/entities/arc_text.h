#pragma once
// The arc text entity (type code 123): a single-line text written along a circle from a position
// angle, clockwise or counter-clockwise, in a text style's font.
#include "database/entity.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbTextStyle;
class KxFont;

// Arc text property identifiers only the engine uses; the public ones are in foundation/property_ids.h.
enum : int {
    kPropArcTextCenter = 3496,
};

class KxDbArcText : public KxDbEntity {
public:
    // The record reader takes at most this many characters, so no longer text is kept.
    static constexpr size_t kMaxLength = 509;

    // Centre (0, 0), radius 1, angle 0, clockwise, no style, empty text, height and width factor 1.
    explicit KxDbArcText(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    // The target drawing's text style of the same name, added there as a copy when missing.
    void Relink(KxDbDrawing& source, KxDbDrawing& target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (arc_text_properties.cpp).
    static std::span<const KxPropSpec<KxDbArcText>> PropTable();
    std::u16string_view TypeName() const override { return u"Arc Text"; }
    // Centre, radius, position angle and height.
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the centre, 1 the anchor point, 2 the anchor as a handle turning the position angle.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool final) override;
    void Move(const CGePoint& displacement) override;
    // The radius follows the x factor, the height the y factor (a by-style height becomes explicit).
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    KxDbTableRecord* MeasuringTextStyle() const override;
    // Each character a glyph object, standing on the circle's tangent at its middle.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    // Each drawn character one polyline in the block; the arc text stays.
    bool Explode(int* count, KxDbEntity** first) override;

    // The point of the circle at the position angle.
    CGePoint GetAnchorPoint() const;
    // The height and width factor drawn: the own value, or the style's for 0.
    double EffectiveHeight() const;
    double EffectiveWidthFactor() const;
    // The text with its control codes expanded, as drawn.
    std::u16string ExpandCodes() const;
    // The directions from the centre of the drawn text's start and end.
    double GetStartAngle() const;
    double GetEndAngle() const;

    // ---- Setters: each marks the drawing modified, fires 599 and its property. ----
    KxDbTextStyle* Style() const { return style_; }
    const std::u16string& Text() const { return text_; }
    void SetCenter(const CGePoint& point);
    void SetCenterX(double x);
    void SetCenterY(double y);
    // Above 1e-6 only.
    bool SetRadius(double value);
    // Normalised into [0, 2π).
    void SetAngle(double value);
    void SetDirection(uint8_t value);
    // 0 left, 1 centre, 2 right.
    bool SetAlignment(int value);
    // Characters below 32 are dropped; false, nothing changed, when more than kMaxLength remain.
    bool SetText(std::u16string_view text);
    void SetTextStyle(KxDbTextStyle* style);
    bool SetStyleBySerial(int32_t serial);
    bool SetStyleByName(std::u16string_view name);
    // Not negative (0: the style's).
    bool SetHeight(double value);
    // 0 (the style's) or 0.05 to 20.
    bool SetWidthFactor(double value);
    // 0 to 10.
    bool SetCharSpace(double value);

    CGePoint center;
    double radius = 1;
    double angle = 0;      // position angle, radians
    uint8_t direction = 1; // 1 clockwise, 0 counter-clockwise
    double height = 1;
    double widthFactor = 1;
    double charSpace = 0; // extra advance after each character, as a fraction of it
    int alignment = 0;    // 0 left, 1 centre, 2 right

private:
    void SetterDone(int propertyId);
    KxFont* FontOf() const;
    // Visits each drawn character's glyph with its placement on the circle.
    template <class Visit>
    void ForEachPlacedGlyph(Visit visit) const;
    // The baseline circle about the origin, run in the reading direction from the position angle.
    CGeArc BaselineCircle() const;
    // The drawn text's length along the baseline circle.
    double DrawnLength() const;
    // The arc length the alignment moves the text's start back by.
    double AlignmentOffset() const;
    // The direction from the centre of the baseline point at that arc length.
    double DirectionAtLength(double length) const;

    KxDbTextStyle* style_ = nullptr;
    std::u16string text_;
};

} // namespace kx
