#include "foundation/exact_palette.h"

#include "foundation/vy_dib.h"

#include <array>

namespace kx {

namespace exact_palette_detail {

constexpr int kMostColours = 256;

// The picture's colours met so far, each with its index: an open-addressed table twice the size of
// the most colours a palette holds.
class ColourTable {
public:
    ColourTable() { slots_.fill(kEmpty); }

    // The colour's index, made when new; -1 once a colour beyond the 256th is met.
    int IndexOf(uint32_t colour)
    {
        for (uint32_t slot = Hash(colour);; slot = (slot + 1) % kSlots) {
            if (slots_[slot] == kEmpty) {
                if (count_ == kMostColours)
                    return -1;
                slots_[slot] = colour;
                indices_[slot] = uint8_t(count_);
                colours_[size_t(count_)] = colour;
                return count_++;
            }
            if (slots_[slot] == colour)
                return indices_[slot];
        }
    }

    int Count() const { return count_; }
    uint32_t Colour(int index) const { return colours_[size_t(index)]; }

private:
    static constexpr uint32_t kSlots = 2 * kMostColours;
    static constexpr uint32_t kEmpty = 0xFF000000; // no 24-bit colour has a high byte
    static uint32_t Hash(uint32_t colour) { return (colour * 2654435761u) >> 23; }

    std::array<uint32_t, kSlots> slots_;
    std::array<uint8_t, kSlots> indices_{};
    std::array<uint32_t, kMostColours> colours_{};
    int count_ = 0;
};

uint32_t ColourAt(const uint8_t* pixel)
{
    return uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16;
}

// Counts the colours, stopping at the one too many. Runs of one colour (most of a drawing) are looked
// up once.
bool CountColours(int width, int height, const uint8_t* rows, ColourTable& table)
{
    const int64_t stride = CVyDib::StrideFor(width, 24);
    uint32_t last = 0xFF000000;
    for (int row = 0; row < height; ++row) {
        const uint8_t* pixel = rows + row * stride;
        for (int column = 0; column < width; ++column, pixel += 3) {
            const uint32_t colour = ColourAt(pixel);
            if (colour != last && table.IndexOf(colour) < 0)
                return false;
            last = colour;
        }
    }
    return true;
}

} // namespace exact_palette_detail

bool IndexExactly(int width, int height, const uint8_t* rows, IndexedRows& indexed)
{
    using namespace exact_palette_detail;
    ColourTable table;
    if (width <= 0 || height <= 0 || !CountColours(width, height, rows, table))
        return false;
    const int bits = table.Count() <= 2 ? 1 : table.Count() <= 16 ? 4 : 8;
    indexed.bitsPerPixel = bits;
    for (int i = 0; i < table.Count(); ++i) {
        const uint32_t colour = table.Colour(i);
        indexed.palette[4 * i] = uint8_t(colour);
        indexed.palette[4 * i + 1] = uint8_t(colour >> 8);
        indexed.palette[4 * i + 2] = uint8_t(colour >> 16);
    }
    const int64_t stride = CVyDib::StrideFor(width, 24), indexStride = CVyDib::StrideFor(width, bits);
    indexed.rows.assign(size_t(indexStride * height), 0);
    const int perByte = 8 / bits;
    for (int row = 0; row < height; ++row) {
        const uint8_t* pixel = rows + row * stride;
        uint8_t* out = indexed.rows.data() + row * indexStride;
        uint32_t last = 0xFF000000;
        uint8_t index = 0;
        for (int column = 0; column < width; ++column, pixel += 3) {
            if (const uint32_t colour = ColourAt(pixel); colour != last) {
                index = uint8_t(table.IndexOf(colour));
                last = colour;
            }
            // The first pixel of a byte in its high bits, as packed rows are read.
            out[column / perByte] |= uint8_t(index << ((perByte - 1 - column % perByte) * bits));
        }
    }
    return true;
}

} // namespace kx
