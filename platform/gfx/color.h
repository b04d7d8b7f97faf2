#pragma once
// Colour values of the painting layer. Stands in for the Windows COLORREF: red in the low byte, then
// green, then blue (r + g*256 + b*65536), the top byte clear. The engine stores and passes colours in
// exactly this form, so no conversion happens at the boundary.
#include <cstdint>

namespace platform {

using Color = std::uint32_t;

// The answer of a pixel read outside the surface or the clip (the Windows CLR_INVALID).
inline constexpr Color kInvalidColor = 0xFFFFFFFFu;

constexpr Color Rgb(int red, int green, int blue)
{
    return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(Color c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Color c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// The colour as a 32-bit pixel of the drawing surfaces (bytes blue, green, red, alpha in memory),
// opaque, and back.
constexpr std::uint32_t ColorToPixel(Color c)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(c)) << 16) | (static_cast<std::uint32_t>(GreenOf(c)) << 8) |
        static_cast<std::uint32_t>(BlueOf(c));
}
constexpr Color PixelToColor(std::uint32_t pixel)
{
    return Rgb(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
               static_cast<int>(pixel & 0xFF));
}

} // namespace platform
