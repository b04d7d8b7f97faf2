#pragma once
// The engine's three built-in stroke fonts, kept in the library as vector-font images under their
// resource numbers: 109 "simplex", 110 "complex" and 111 "monotxt".
#include <cstdint>
#include <span>

namespace kx {

// The image of that resource; empty for any other number.
std::span<const uint8_t> BuiltInFontResource(int number);

// Adds the three to the loaded fonts, "simplex" first (the default font).
void AddBuiltInFonts();

} // namespace kx
