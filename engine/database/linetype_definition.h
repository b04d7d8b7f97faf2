#pragma once
// Linetype definitions in the linetype-file syntax: a comma-separated list of lengths (> 0 dash,
// < 0 space, 0 dot), an optional leading alignment field "A", and bracketed complex elements that
// place a shape or a short text on the line:
//   A,.5,-.25,["GAS",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25
//   A,.15,[TRACK1,ltypeshp.shx,S=.25],.15
// A bracket element rides on the element before it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

enum class KxLinetypeContent : uint8_t { None, Shape, Text };

struct KxLinetypeElement {
    static constexpr size_t kMaxTextLength = 15;
    static constexpr size_t kMaxSourceLength = 31;

    double length = 0; // > 0 dash, < 0 space, 0 dot
    KxLinetypeContent content = KxLinetypeContent::None;
    std::u16string text;      // text elements: at most kMaxTextLength characters
    uint16_t shapeCode = 0;   // shape elements: the glyph's code in the shape font
    std::u16string shapeName; // shape elements given by name; the font resolves it to a code
    std::u16string source;    // text style (texts) or shape file (shapes), at most kMaxSourceLength
    double scale = 1.0;
    double rotation = 0; // radians
    bool absoluteRotation = false;
    double xOffset = 0;
    double yOffset = 0;

    bool HasContent() const { return content != KxLinetypeContent::None; }
};

struct KxLinetypeElements {
    static constexpr int kMaxCount = 15;

    std::array<KxLinetypeElement, kMaxCount> slots;
    int count = 0;

    // Sum of the absolute lengths, and of the positive ones.
    double TotalLength() const;
    double DashLength() const;
};

// The longest definition a drawing file can hold (its reader refuses longer ones).
constexpr size_t kMaxLinetypeDefinitionLength = 511;

// Parses a definition into elements. False when it yields no element, or more elements than a
// linetype holds (the drawing file could not store them); `elements` is then left as it was.
bool ParseLinetypeDefinition(std::u16string_view definition, KxLinetypeElements& elements);

} // namespace kx
