#pragma once
// The single-line text entity (type code 110): one line of characters drawn with the stroke, shape or
// outline font of its text style, placed by an insertion point and an alignment code; the codes
// Aligned and Fit take a second point, the end of the baseline, from which the rotation and the
// height (Aligned) or the width factor (Fit) follow. Height, width factor and oblique angle 0 stand
// for the style's values. Before it is measured or drawn the string's control codes are expanded.
#include "entities/text_entity.h"
#include "entities/text_shared.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbTextStyle;
class KxFont;

enum : int {
    kPropTextDisplayString = 3403,
    kPropTextCharCount = 3404,
    kPropTextPosition = 3423,
    kPropTextAlignPoint = 3424,
};

// Alignment codes: 0-8 are left / centre / right on the bottom, middle and top lines; 9 and 10 do
// not exist.
enum : uint8_t {
    kTextLeftBottom = 0,
    kTextCenterBottom = 1,
    kTextRightBottom = 2,
    kTextLeftCenter = 3,
    kTextCenter = 4,
    kTextRightCenter = 5,
    kTextLeftTop = 6,
    kTextCenterTop = 7,
    kTextRightTop = 8,
    kTextAligned = 11,
    kTextFit = 12,
};

// Generation flags.
enum : uint8_t {
    kTextBackward = 2,
    kTextUpsideDown = 4,
};

class KxDbText : public KxDbTextEntity {
public:
    static constexpr size_t kMaxLength = kMaxTextStringLength;
    static constexpr double kMaxOblique = kMaxTextOblique;
    static constexpr double kMaxCharSpace = 3;

    // At the origin, height 1, width factor 1, in the drawing's current text style; not yet in the
    // block.
    explicit KxDbText(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (text_properties.cpp).
    static std::span<const KxPropSpec<KxDbText>> PropTable();
    std::u16string_view TypeName() const override { return u"Text"; }
    // One glyph object per visible character; a text of blanks shows as a point at the insertion.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the insertion point; 1 the second point for Aligned and Fit, else the rotation grip.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    // The height follows the y factor; the width factor stays.
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    // The text turns upside down, so that it reads mirrored as a mirror image would.
    void Mirror(const CGeLine& axis) override;
    // One polyline per visible character, tracing its glyph's contours.
    bool Explode(int* count, KxDbEntity** first) override;
    // The strokes of the glyphs, as lines of the exploded copy.
    void AddExplodedPieces(KxExplodedCopy& copy) const override { ExplodeToLines(copy); }
    void UpdateGeometry() override { ComputeGeometry(); }
    KxDbTableRecord* MeasuringTextStyle() const override;

    // ---- Setters: the convention of every entity setter (changed bit, modified mark, events). ----
    void SetPosition(const CGePoint& point);
    void SetPositionX(double value);
    void SetPositionY(double value);
    void SetAlignPoint(const CGePoint& point);
    void SetAlignPointX(double value);
    void SetAlignPointY(double value);
    // 0-8, 11 and 12.
    bool SetAlignment(int code);
    // Characters below code 32 are dropped; false, nothing changed, when more than kMaxLength remain
    // (the file readers could not read it back).
    bool SetText(std::u16string_view text);
    // A style whose flag byte is set clears the upside-down and backward flags first.
    void SetTextStyle(KxDbTextStyle* style) override;
    void SetAngle(double angle);
    bool SetHeight(double height);      // 0 (by style) or above
    bool SetWidthFactor(double factor); // 0 (by style) or kMinWidthFactor to kMaxWidthFactor
    bool SetOblique(double angle);      // within plus or minus kMaxOblique
    bool SetCharSpace(double space);    // 0 to kMaxCharSpace
    void SetUpsideDown(bool on);
    void SetBackward(bool on);

    // ---- Values. ----
    // The text's own oblique angle, or the style's where it is 0.
    double ShownOblique() const;
    // Rebuilds the baseline start, the second point of codes 0-8 and the length, and for Aligned and
    // Fit the rotation and the height or width factor. Nothing without a style.
    void ComputeGeometry();
    // Each glyph contour's drawn path at the character quality as lines of the exploded copy; false,
    // nothing made, when the style hides the text.
    bool ExplodeToLines(KxExplodedCopy& copy) const;
    // The characters measured and drawn: the string with its control codes expanded.
    virtual std::u16string ShownString() const { return ExpandCodes(); }

    CGePoint baseStart;
    CGePoint alignPoint;
    double oblique = 0;
    double charSpace = 0;
    uint8_t alignment = kTextLeftBottom;
    uint8_t genFlags = 0;
    double length = 0;

    // Aligned and Fit place the text between the insertion and alignment points.
    bool UsesAlignPoint() const { return alignment == kTextAligned || alignment == kTextFit; }

protected:
    // A kind built on the single-line text, with its own type code.
    KxDbText(KxDbBlock* block, uint16_t typeCode, uint64_t objectId);

    // The record fields from the insertion point to the generation flags; the character spacing
    // only when asked (older records and other kinds lack it).
    void WritePlacement(CVyStream& stream, bool withCharSpace) const;
    void ReadPlacement(CVyStream& stream, bool withCharSpace);
    // The font the text draws with, and whether it draws at all (a style with its flag byte set does
    // not).
    KxFont* FontOf() const;
    bool StyleHidesText() const;
    // Calls visit(glyph, placement) for every character of the display string, the pen starting at
    // the baseline start; a character the font lacks takes the default glyph.
    template <class Visit>
    void ForEachGlyph(Visit visit) const;
};

} // namespace kx
