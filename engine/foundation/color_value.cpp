#include "foundation/color_value.h"

#include "foundation/engine_context.h"

#include <array>

namespace kx {

namespace color_value_detail {

// Entries 10 to 249: 24 hues 15 degrees apart, ten entries per hue in five levels of brightness,
// each level as the full hue and as the hue washed half-way to white.
uint32_t HueEntry(int index)
{
    const int hue = (index - 10) / 10;
    const int step = (index - 10) % 10;
    // Hues are multiples of 15 degrees, so the fraction within a 60-degree sector is 0, 1/4, 1/2
    // or 3/4: exact in binary, which keeps the truncation below free of rounding surprises.
    const int sector = hue / 4;
    const double f = (hue % 4) / 4.0;
    double r = 0, g = 0, b = 0;
    switch (sector) {
    case 0:
        r = 1;
        g = f;
        break;
    case 1:
        r = 1 - f;
        g = 1;
        break;
    case 2:
        g = 1;
        b = f;
        break;
    case 3:
        g = 1 - f;
        b = 1;
        break;
    case 4:
        r = f;
        b = 1;
        break;
    default:
        r = 1;
        b = 1 - f;
        break;
    }
    static constexpr double kLevels[5] = {255, 204, 153, 127, 76};
    const double level = kLevels[step / 2];
    if (step % 2 == 1) {
        r = 0.5 + 0.5 * r;
        g = 0.5 + 0.5 * g;
        b = 0.5 + 0.5 * b;
    }
    return MakeRgb(int(level * r), int(level * g), int(level * b));
}

std::array<uint32_t, kPaletteSize> InitialPalette()
{
    std::array<uint32_t, kPaletteSize> palette{};
    const uint32_t named[10] = {MakeRgb(0, 0, 0),       MakeRgb(255, 0, 0),    MakeRgb(255, 255, 0), MakeRgb(0, 255, 0),
                                MakeRgb(0, 255, 255),   MakeRgb(0, 0, 255),    MakeRgb(255, 0, 255), MakeRgb(200, 0, 0),
                                MakeRgb(152, 152, 152), MakeRgb(192, 192, 192)};
    for (int i = 0; i < 10; ++i)
        palette[i] = named[i];
    for (int i = 10; i < 250; ++i)
        palette[i] = HueEntry(i);
    palette[148] = MakeRgb(0, 51, 76);
    palette[155] = MakeRgb(78, 114, 153);
    palette[165] = MakeRgb(78, 95, 153);
    palette[189] = MakeRgb(37, 38, 76);
    palette[208] = MakeRgb(37, 0, 76);
    const int greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i)
        palette[250 + i] = MakeRgb(greys[i], greys[i], greys[i]);
    return palette;
}

struct ColorArea {
    std::array<uint32_t, kPaletteSize> palette = InitialPalette();
};

} // namespace color_value_detail

int GetColorIndex(uint32_t value)
{
    if (IsRgbColor(value))
        return 0;
    const int index = int(value & 0x1FF);
    return index <= 256 ? index : 0;
}

void SetIndexColor(int index, uint32_t& output)
{
    if (index >= 0 && index <= 256)
        output = IndexColor(index);
}

uint32_t GetPaletteColor(int index)
{
    if (index < 0 || index >= kPaletteSize)
        return 0;
    return EngineArea<color_value_detail::ColorArea>().palette[index];
}

bool SetPaletteColor(int index, uint32_t rgb)
{
    if (index < 0 || index >= kPaletteSize)
        return false;
    EngineArea<color_value_detail::ColorArea>().palette[index] = rgb & 0xFFFFFF;
    return true;
}

} // namespace kx
