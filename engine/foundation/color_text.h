#pragma once
// Colour values to text and back: the property interface and the dialogs exchange colours as text.
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

// Reads "ByLayer"/"256" and "ByBlock"/"0" (only when allowByValues), the names red, yellow, green,
// cyan, blue, magenta, foreground, gray and ltgray (palette 1 to 9), "r,g,b" with each part 0 to
// 255, or a palette index 1 to 255; names compare without regard to ASCII case. output is written
// only when the text is a colour.
bool ParseColorText(bool allowByValues, std::u16string_view text, uint32_t& output);

// "r, g, b" for RGB, the index for palette colours, "ByBlock", "ByLayer"; empty for anything else
// (the by-colour code among them).
void ColorToText(uint32_t value, std::u16string& output);

// The text the property window and dialogs show: "r,g,b" for RGB, the language texts of
// PROP_BYLAYER, PROP_BYBLOCK and COLOR_BYCOLOR for the codes and of the colour names for palette
// indices 1 to 9, the low 8 bits in decimal for anything else.
std::u16string ColorToDisplayText(uint32_t value);

} // namespace kx
