#pragma once
// What every dimension kind and the leader share: the dimension style they take their appearance
// from, a flags word of their own, the value their geometry last measured and the text that may
// replace the measured text. The kinds decide the geometry; the pieces of their display (text block,
// arrowheads, emitters) are in dim_display.h.
#include "database/entity.h"
#include "foundation/property_ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbDimStyle;
struct KxPropRow;
struct KxDimStyleValues;

// Colour selectors of the dimension parts; the low two bits name the colour (1 dimension line,
// 2 extension line, 3 text), bits 2 and 3 the lineweight (4 dimension line, 8 extension line).
enum : uint32_t {
    kDimPartArrow = 1,
    kDimPartText = 3,
    kDimPartLine = 5,
    kDimPartExtension = 10,
};

class KxDbDim : public KxDbEntity {
public:
    // The file readers take overrides of at most this many characters.
    static constexpr size_t kMaxOverrideLength = 251;

    KxDbDim(KxDbBlock* block, uint16_t typeCode, uint64_t objectId = 0);

    KxDbDimStyle* DimStyle() const { return style_; }
    // Binds the style, runs ApplyStyle and marks the geometry for rebuilding.
    void SetDimStyle(KxDbDimStyle* style);
    // The drawing's style of that name (any case) or serial number; false, nothing changed, when none.
    bool SetDimStyleByName(std::u16string_view name);
    bool SetDimStyleBySerial(int32_t serial);
    // The leader takes the style's text style; the dimensions need nothing.
    virtual void ApplyStyle() {}
    // The target drawing's style of the source style's name, added as a copy when missing.
    void Relink(KxDbDrawing& source, KxDbDrawing& target) override;

    const std::u16string& TextOverride() const { return override_; }
    // "%%c" (any case) becomes the diameter sign. An empty text clears the override. False, nothing
    // changed, when the text would be longer than a file could give back.
    bool SetTextOverride(std::u16string_view text);
    // Whether SetTextOverride would take the text.
    static bool OverrideFits(std::u16string_view text);

    uint32_t DimFlags() const { return dimFlags_; }
    double Measured() const { return measured_; }

    // The measured text as shown: the override with "<>" standing for the number, or the style's
    // prefix, the number and its suffix.
    virtual std::u16string DimensionText() const = 0;

    KxDbTableRecord* MeasuringTextStyle() const override;
    KxDbTableRecord* StyleRecord() const override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;

    // The style's values, the defaults without a style.
    const KxDimStyleValues& StyleValues() const;

protected:
    // The number with the override or the style's template around it; without an override an empty
    // prefix becomes the given one.
    std::u16string ComposedText(std::u16string_view number, std::u16string_view defaultPrefix = {}) const;

    bool PartColor(int part, uint32_t& color) const override;
    bool PartLineweight(int part, int& lineweight) const override;

    // The style's text height, the default height without a style.
    double TextHeight() const;
    // Half the text height for a negative tolerance.
    double Tolerance(double tolerance) const;

    // The record's head (style identifier, flags) and its override field.
    void WriteHead(CVyStream& stream) const;
    bool ReadHead(CVyStream& stream);
    void WriteOverride(CVyStream& stream) const;
    bool ReadOverride(CVyStream& stream);
    // Versions below 54 carry an elevation after the points.
    void ReadOldElevation(CVyStream& stream);

    // The style, flags and override of the source, as a clone takes them.
    void CopyDimFrom(const KxDbDim& source);

    // Rows and texts every kind has: the style choice, the elevation, the measured value and the
    // override. ListDimRow fills the descriptor from a row of the kind's table (the style row with the
    // drawing's styles); false for no row.
    void FillStyleRow(KxPropDesc& descriptor) const;
    bool ListDimRow(const KxPropRow* row, KxPropDesc& descriptor) const;
    bool GetDimPropText(int propertyId, std::u16string& text) const;
    bool SetDimPropText(int propertyId, std::u16string_view text);

    void SetDimFlagBits(uint32_t bits, bool on) { dimFlags_ = on ? dimFlags_ | bits : dimFlags_ & ~bits; }
    void MarkRefresh() { SetFlagBits(kEntFlagRefresh, true); }

    uint32_t dimFlags_ = 0;
    double measured_ = 0;

private:
    KxDbDimStyle* style_ = nullptr;
    std::u16string override_;
};

// Which record a dimension style identifier of a reader names: the drawing's style with that
// identifier, or, for an identifier the drawing has no style for, its standard style (counted as a
// dangling reference on the drawing); null when the drawing has no style at all.
KxDbDimStyle* DimStyleForRecord(KxDbDrawing* drawing, uint64_t id);

} // namespace kx
