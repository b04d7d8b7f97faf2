#pragma once
// Mix modes: how a pen or brush colour combines with the pixel already there. Stands in for the
// Windows binary raster operations (SetROP2, R2_BLACK ... R2_WHITE), numbered as there.
#include <cstdint>

namespace platform {

enum class MixMode : int {
    Black = 1,
    NotMergePen = 2,
    MaskNotPen = 3,
    NotCopyPen = 4,
    MaskPenNot = 5,
    Not = 6,
    XorPen = 7,
    NotMaskPen = 8,
    MaskPen = 9,
    NotXorPen = 10,
    Nop = 11,
    MergeNotPen = 12,
    CopyPen = 13,
    MergePenNot = 14,
    MergePen = 15,
    White = 16,
};

inline bool IsValidMixMode(int mode)
{
    return mode >= 1 && mode <= 16;
}

// Combines the colour bits of pen P and destination D, bit by bit. Mode m's truth table is the four
// bits of m - 1, indexed by P * 2 + D (so CopyPen = 13 gives P, XorPen = 7 gives P ^ D). Only the low
// 24 bits (the colour) are meaningful.
inline std::uint32_t MixBits(MixMode mode, std::uint32_t pen, std::uint32_t dst)
{
    const unsigned table = static_cast<unsigned>(mode) - 1;
    std::uint32_t out = 0;
    if (table & 1)
        out |= ~pen & ~dst;
    if (table & 2)
        out |= ~pen & dst;
    if (table & 4)
        out |= pen & ~dst;
    if (table & 8)
        out |= pen & dst;
    return out;
}

} // namespace platform
