#pragma once
// Colour values: one 32-bit value holds either an RGB colour (red + green*256 + blue*65536, top bit
// clear) or, with the top bit set, a code: a palette index 1 to 255, by block, by layer or by colour.
// The 256-entry palette is process-wide; the engine's palette functions read and replace entries.
#include <cstdint>

namespace kx {

constexpr uint32_t kColorCodeBit = 0x80000000u;
constexpr uint32_t kColorByBlock = 0x80000000u; // palette index 0
constexpr uint32_t kColorByLayer = 0x80000100u; // palette index 256
constexpr uint32_t kColorByColor = 0x80000102u; // drawn like the foreground
constexpr int kForegroundIndex = 7;             // palette index drawn in the view's foreground
constexpr int kPaletteSize = 256;

constexpr bool IsRgbColor(uint32_t value)
{
    return (value & kColorCodeBit) == 0;
}
constexpr uint32_t MakeRgb(int red, int green, int blue)
{
    return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16;
}
constexpr int RedOf(uint32_t rgb)
{
    return int(rgb & 0xFF);
}
constexpr int GreenOf(uint32_t rgb)
{
    return int(rgb >> 8 & 0xFF);
}
constexpr int BlueOf(uint32_t rgb)
{
    return int(rgb >> 16 & 0xFF);
}
constexpr uint32_t IndexColor(int index)
{
    return kColorCodeBit + uint32_t(index);
}

// The low 9 bits of a code when they are at most 256 (by block 0, by layer 256); 0 for RGB values
// and for the by-colour code.
int GetColorIndex(uint32_t value);

// 256 gives by layer, 0 by block, 1 to 255 that palette index; any other index leaves output alone.
void SetIndexColor(int index, uint32_t& output);

// The RGB value of palette entry index (0 to 255); 0 for an index outside.
uint32_t GetPaletteColor(int index);
// Replaces a palette entry with rgb's low 24 bits; false for an index outside 0 to 255.
bool SetPaletteColor(int index, uint32_t rgb);

} // namespace kx
