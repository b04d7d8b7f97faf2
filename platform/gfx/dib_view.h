#pragma once
// A device-independent bitmap held by the caller: a BMP info header's essentials, its colour table
// and its pixel rows. Stands in for the BITMAPINFO and bits pointer that StretchDIBits and
// SetDIBitsToDevice take; the view does not own the memory.
#include <cstddef>
#include <cstdint>

#include "platform/gfx/geometry.h"

namespace platform {

struct DibView {
    int width = 0;
    int height = 0;                           // positive: rows bottom-up (the BMP order); negative: top-down
    int bitsPerPixel = 0;                     // 1, 4, 8 (with a colour table), 24 or 32
    const std::uint8_t* bits = nullptr;       // rows of ((bitsPerPixel * width + 31) / 32) * 4 bytes
    std::size_t bitsSize = 0;                 // bytes available at bits
    const std::uint8_t* colorTable = nullptr; // blue, green, red, 0 per entry
    int colorCount = 0;                       // entries at colorTable

    int Stride() const { return ((bitsPerPixel * width + 31) / 32) * 4; }
    int Rows() const { return height < 0 ? -height : height; }
    // True when the fields describe pixels that lie wholly in the memory given.
    bool IsValid() const;
    // The colour of pixel (x, y), y counted from the top row as shown, as a 32-bit drawing pixel
    // (0xFFRRGGBB); palette indices beyond the colour table give black. Requires IsValid().
    std::uint32_t PixelAt(int x, int y) const;
};

} // namespace platform
