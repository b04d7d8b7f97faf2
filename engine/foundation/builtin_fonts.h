#pragma once
// The engine's three built-in stroke fonts, kept in the library as vector-font images under their
// resource numbers: 109 "simplex", 110 "complex" and 111 "monotxt".
#include <cstdint>
#include <span>
#include <string_view>

namespace kx {

struct BuiltInFont {
    int resource;
    std::u16string_view name;
};
// In the order they are added, "simplex" first (the default font).
inline constexpr BuiltInFont kBuiltInFonts[] = {{109, u"simplex"}, {110, u"complex"}, {111, u"monotxt"}};

// The image of that resource; empty for any other number.
std::span<const uint8_t> BuiltInFontResource(int number);

// The three images become resources of the module, under their numbers.
void RegisterBuiltInFontResources(const void* module);

// Adds the three to the loaded fonts straight from their images.
void AddBuiltInFonts();

} // namespace kx
