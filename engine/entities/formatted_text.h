#pragma once
// A paragraph of formatted text and its layout into positioned characters. The string carries inline
// format codes: backslash codes for height, width, slant, font, colour, underline, overline, line
// breaks and stacked fractions, braces that group them, and percent codes for special characters.
// The layout measures every character with the font in force, wraps lines at the word-wrap width,
// stacks them with the line spacing and aligns them by the attachment code. Items are relative to
// the owner's insertion point and unrotated; the owner places them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class KxDbTextStyle;
class KxFont;

// Item codes besides characters.
enum : uint16_t {
    kLayoutNoBreakSpace = 1,
    kLayoutFractionBar = 7,
    kLayoutLineBreak = 10, // only while laying out
};

// Item flags.
enum : uint8_t {
    kLayoutOverline = 1,
    kLayoutUnderline = 2,
};

// One positioned character.
struct KxLayoutItem {
    uint16_t code = 0;
    double x = 0;           // left edge; after alignment relative to the insertion point
    double y = 0;           // baseline of the item's line
    double yOffset = 0;     // raise of a stacked part or bar above the baseline
    KxFont* font = nullptr; // none for a bar
    float height = 0;
    float width = 0;   // height x width factor x glyph width; a bar's length
    float advance = 0; // height x width factor x (glyph advance + char spacing)
    float widthFactor = 1;
    float oblique = 0;
    uint8_t flags = 0;
    uint16_t colour = 0; // 0 the owner's colour, else a colour index 1-255
    uint16_t line = 0;
};

class KxMText {
public:
    static constexpr int kLastAttachment = 8;

    // Height 1, no rotation, width factor 1, no oblique, attachment 0, no mirror, no wrapping, line
    // spacing 1, no char spacing, an empty string and no items.
    void Init();
    // Keeps the string with its line breaks as paragraph codes and without its other characters below
    // code 32; false, nothing changed, when more remain than the file readers take.
    bool SetText(std::u16string_view text);
    // The attachment codes 0-8 only.
    bool SetAlignment(int code);

    // Rebuilds the items, the line count, the total height and the actual width.
    void Layout();
    // The two later stages of the layout: lines broken at line breaks and at the wrap width, then
    // stacked and aligned.
    void WrapLines();
    void AlignLines();

    const std::u16string& Text() const { return text_; }
    const std::vector<KxLayoutItem>& Items() const { return items_; }
    int LineCount() const { return lineCount_; }
    double TotalHeight() const { return totalHeight_; }
    double ActualWidth() const { return actualWidth_; }
    // The height, width factor and oblique angle in use: the text's own, or the style's where 0.
    double ShownHeight() const;
    double ShownWidthFactor() const;
    double ShownOblique() const;

    KxDbTextStyle* style = nullptr;
    double height = 1;
    double rotation = 0;
    double widthFactor = 1;
    double oblique = 0;
    uint8_t attachment = 0;
    uint8_t mirror = 0;
    double wrapWidth = 0;
    double lineSpacing = 1; // the baseline pitch is height x factor / 0.6
    double charSpacing = 0; // added to every glyph advance, in glyph units

private:
    std::u16string text_;
    std::vector<KxLayoutItem> items_;
    int lineCount_ = 0;
    double totalHeight_ = 0;
    double actualWidth_ = 0;
};

// The parameter of a backslash code, read from the position (two characters after the backslash) up
// to the next semicolon, which is consumed: its length, with the parameter in `parameter`. 0, and no
// parameter, when a character below 32, the end, a backslash or a brace comes first or 80
// characters pass without a semicolon; the position then stands at that character.
int ReadFormatParameter(std::u16string_view text, size_t& position, std::u16string& parameter);

// Stacked text from the position to the next semicolon or the end, both consumed. The first caret,
// slash or number sign switches to the lower part (kind 0, 1 or 2); a later one starts the lower part
// again with its own kind; each part keeps at most 30 characters; no separator gives kind -1. Answers
// the number of characters kept.
int ParseStackedText(std::u16string_view text, size_t& position, std::u16string& upper, std::u16string& lower,
                     int& kind);

} // namespace kx
