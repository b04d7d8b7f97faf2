#pragma once
// Colour values of the program: 24-bit RGB integers with red in the low byte
// (red + 256 * green + 65536 * blue), and their text "red,green,blue".
#include <string>

// The engine palette's entry as a colour value.
int PaletteColorToRgb(int index);
// "", "ByLayer" and "ByBlock" give 0; any other text is read by the engine.
int ColorNameToRgb(const std::u16string& text);
std::u16string ColorToRgbText(int value);
std::u16string ColorRefToRgbText(int value);
