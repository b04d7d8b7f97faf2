#pragma once
// A text style: the font that single-line texts, multi-line texts, attributes and leader texts draw
// with, and the defaults text commands offer (height, width factor, obliquing, rotation, alignment,
// spacing of multi-line text). A record of the drawing's text-style table.
#include "database/table_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxFont;

// Flag bits of a text style beside the common ones.
constexpr uint32_t kTextStyleUpsideDown = 0x2;
constexpr uint32_t kTextStyleBackward = 0x4;
constexpr uint32_t kTextStyleBold = 0x1000;             // window-font texts
constexpr uint32_t kTextStyleItalic = 0x2000;           // window-font texts
constexpr uint32_t kTextStyleUnderline = 0x4000;        // window-font texts
constexpr uint32_t kTextStyleStrikeOut = 0x8000;        // window-font texts
constexpr uint32_t kTextStyleNoDeleteNoCurrent = 0x800; // a style that may be neither deleted nor made current

// Text-style property indexes: the identifier less 1175.
constexpr int kTextStyleFirstProp = 1175;
enum : int {
    kTextStylePropFontFile = 0,
    kTextStylePropFont = 1,
    kTextStylePropHeight = 2,
    kTextStylePropWidthFactor = 3,
    kTextStylePropOblique = 4,
    kTextStylePropDefaultAngle = 5,
    kTextStylePropDefaultAlignment = 6,
    kTextStylePropUpsideDown = 7,
    kTextStylePropBackward = 8,
    kTextStylePropLineSpacing = 9,
    kTextStylePropCharSpacing = 10,
    kTextStylePropStandard = 11,
    kTextStylePropFlag8 = 12,
    kTextStylePropTrueType = 13,
    kTextStylePropBold = 14,
    kTextStylePropItalic = 15,
    kTextStylePropUnderline = 16,
    kTextStylePropStrikeOut = 17,
};

class KxDbTextStyle : public KxDbTableRecord {
public:
    static constexpr size_t kMaxFontFileLength = 159;
    // A style built with a font file name keeps at most this much of it.
    static constexpr size_t kMaxInitialFontFileLength = 31;
    static constexpr double kMaxOblique = 1.3962634015954636; // 80 degrees

    // A null or empty font file name gives "simplex".
    KxDbTextStyle(KxDbDrawing* drawing, std::u16string_view fontFile);

    void MarkStandard(std::u16string_view name) override;
    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    bool IsStandard() const override { return (Flags() & kRecordStandard) != 0; }

    const std::u16string& FontFile() const { return fontFile_; }
    KxFont* Font() const { return font_; }
    double Height() const { return height_; }
    double WidthFactor() const { return widthFactor_; }
    double Oblique() const { return oblique_; }
    double DefaultAngle() const { return defaultAngle_; }
    int32_t DefaultAlignment() const { return defaultAlignment_; }
    double MTextLineSpacing() const { return mtextLineSpacing_; }
    double MTextCharSpacing() const { return mtextCharSpacing_; }

    // When non-zero, texts given this style lose their upside-down and backward flags. Nothing in
    // the engine sets it; copies and files keep it.
    uint8_t styleFlag = 0;

    // Setters mark the drawing modified; a refused value changes nothing and marks nothing.
    // A non-empty name is stored (at most 159 characters) and the bound font dropped; an empty name
    // rebinds the stored one (true, nothing marked) or, with none stored, drops the bound font.
    bool SetFontFile(std::u16string_view name);
    void SetHeight(double height);      // 0 or above
    void SetWidthFactor(double factor); // 0.05 to 20; 0 gives 1
    void SetOblique(double radians);    // within plus or minus 80 degrees
    void SetDefaultAngle(double radians);
    void SetDefaultAlignment(int32_t alignment); // 0 to 8, 11, 12
    void SetMTextLineSpacing(double spacing);    // stored when 0 to 3; marks the drawing in any case
    void SetMTextCharSpacing(double spacing);    // stored when 0 to 3; marks the drawing in any case
    void SetFlagBit2(bool on) { SetFlagBits(kTextStyleBackward, on); }
    void SetFlagBit12(bool on) { SetFlagBits(kTextStyleBold, on); }
    void SetFlagBit13(bool on) { SetFlagBits(kTextStyleItalic, on); }
    void SetFlagBit14(bool on) { SetFlagBits(kTextStyleUnderline, on); }
    void SetFlagBit15(bool on) { SetFlagBits(kTextStyleStrikeOut, on); }

    // Binds the font the style names, through the font manager; a font found for a name with an
    // extension lends the style its own name. The style's texts are measured again when their font
    // changes.
    void BindFont();

    // Makes this style a copy of another (from any drawing) but for its name and identifier.
    void CopyFrom(const KxDbTextStyle& other);

    // The text-style properties 1175 to 1192 through the engine's value cells
    // (text_style_properties.cpp). A put answers false for the read-only ones and true for the
    // others, also when the setter refuses the value.
    bool GetKindProp(int propertyId) const override;
    bool PutKindProp(int propertyId, PropCellKind cell) override;
    static std::span<const KxPropSpec<KxDbTextStyle>> PropTable();

private:
    void SetFlagBits(uint32_t bits, bool on);
    // The texts measured with the style rebuild their geometry at the next regeneration.
    void MarkUsers() const;

    std::u16string fontFile_;
    KxFont* font_ = nullptr;
    double height_ = 2.5;
    double widthFactor_ = 1.0;
    double oblique_ = 0;
    double defaultAngle_ = 0;
    int32_t defaultAlignment_ = 0;
    double mtextLineSpacing_ = 1.0;
    double mtextCharSpacing_ = 0;
};

} // namespace kx
