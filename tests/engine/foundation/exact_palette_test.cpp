/*
 * Checks the lossless conversion of 24-bit rows to palette indices. RowsOf makes a picture with a
 * known number of colours, IndexExactly converts it, and IndexAt unpacks single indices so that
 * each can be looked up in the palette and compared with the source pixel. A picture with more
 * than 256 colours has to be refused.
 */
#include "foundation/exact_palette.h"

#include "foundation/vy_dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Rows of 24-bit pixels (each row padded to 4 bytes) drawn at random from `colours` distinct colours,
// every one of them used.
std::vector<uint8_t> RowsOf(int width, int height, int colours)
{
    const int64_t stride = kx::CVyDib::StrideFor(width, 24);
    std::vector<uint8_t> rows(size_t(stride * height), 0xEE); // the padding is not a colour
    std::mt19937 random(7);
    for (int row = 0, n = 0; row < height; ++row)
        for (int column = 0; column < width; ++column, ++n) {
            // The first pixels take each colour once and the rest repeat them at random, so width
            // * height must be at least `colours`. The fixed seed gives the same picture on every
            // run.
            const int c = n < colours ? n : int(random() % uint32_t(colours));
            uint8_t* pixel = &rows[size_t(row * stride + column * 3)];
            pixel[0] = uint8_t(c * 37);
            // The low and high byte of c keep the colours distinct beyond 256: 0 and 256 differ
            // only in the third byte.
            pixel[1] = uint8_t(c);
            pixel[2] = uint8_t(c >> 8);
        }
    return rows;
}

int IndexAt(const kx::IndexedRows& indexed, int width, int row, int column)
{
    const int bits = indexed.bitsPerPixel, perByte = 8 / bits;
    const uint8_t byte = indexed.rows[size_t(row * kx::CVyDib::StrideFor(width, bits) + column / perByte)];
    // The leftmost pixel sits in the highest bits. At 1 bit, column 20 is in byte 2 and is shifted
    // down by 7 - 4 = 3; at 4 bits, column 0 is shifted down by 4.
    return (byte >> ((perByte - 1 - column % perByte) * bits)) & ((1 << bits) - 1);
}

// Every pixel's index points at its own colour, at the fewest bits that hold the count; rows of 21
// pixels need padding at every depth.
TEST(ExactPalette, EveryPixelKeepsItsColourAtTheFewestBits)
{
    constexpr int kWidth = 21, kHeight = 6;
    // The counts sit on both sides of each change of depth; 126 is the most that 21 x 6 pixels can
    // hold.
    for (auto [colours, bits] : {std::pair{1, 1}, {2, 1}, {3, 4}, {16, 4}, {17, 8}, {126, 8}}) {
        const std::vector<uint8_t> rows = RowsOf(kWidth, kHeight, colours);
        kx::IndexedRows indexed;
        ASSERT_TRUE(kx::IndexExactly(kWidth, kHeight, rows.data(), indexed)) << colours;
        EXPECT_EQ(indexed.bitsPerPixel, bits) << colours;
        ASSERT_EQ(indexed.rows.size(), size_t(kx::CVyDib::StrideFor(kWidth, bits) * kHeight));
        const int64_t stride = kx::CVyDib::StrideFor(kWidth, 24);
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth; ++column) {
                const int index = IndexAt(indexed, kWidth, row, column);
                ASSERT_LT(index, colours);
                // Palette entries are 4 bytes apart and keep the channel order of the pixels; the
                // fourth byte is not checked.
                for (int channel = 0; channel < 3; ++channel)
                    ASSERT_EQ(indexed.palette[4 * index + channel], rows[size_t(row * stride + column * 3 + channel)])
                        << colours << " colours, pixel " << column << "," << row;
            }
    }
}

TEST(ExactPalette, AllTheColoursATableHoldsButNotOneMore)
{
    kx::IndexedRows indexed;
    std::vector<uint8_t> rows = RowsOf(16, 16, 256);
    ASSERT_TRUE(kx::IndexExactly(16, 16, rows.data(), indexed));
    EXPECT_EQ(indexed.bitsPerPixel, 8);
    // Each of the 256 pixels has its own colour, so the last one brings the last colour and gets
    // the last index.
    EXPECT_EQ(IndexAt(indexed, 16, 15, 15), 255);

    // 17 x 16 is 272 pixels, enough to hold 257 colours.
    rows = RowsOf(17, 16, 257);
    EXPECT_FALSE(kx::IndexExactly(17, 16, rows.data(), indexed)) << "true colour stays true colour";
}

} // namespace
