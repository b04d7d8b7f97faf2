#pragma once
// A true-colour picture's pixels as indices into a table of its own colours, when it has 256 colours
// at most: a drawing's picture has a handful, and its indices pack smaller and faster than three
// bytes a pixel. The colours are kept exactly (no reduction).
#include <cstdint>
#include <vector>

namespace kx {

struct IndexedRows {
    int bitsPerPixel = 0;         // 1, 4 or 8: the fewest that hold every colour's index
    uint8_t palette[256 * 4] = {}; // blue, green, red, 0 a colour, in the order first met
    std::vector<uint8_t> rows;    // in the source's order, each padded to 4 bytes
};

// The rows given (24 bits a pixel, blue first, each padded to 4 bytes) as indices; false when they
// hold more than 256 colours.
bool IndexExactly(int width, int height, const uint8_t* rows, IndexedRows& indexed);

} // namespace kx
