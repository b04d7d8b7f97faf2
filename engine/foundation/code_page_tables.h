#pragma once
// The code-page tables behind CodePageToWide: the published Windows and DOS code pages, generated
// from the C library's iconv converters on first use, with the deviations the engine's texts rely on
// (first edition of 1256, the extra 932 lead bytes, the Windows private-use mappings).
#include <array>
#include <cstddef>
#include <vector>

namespace kx {

// Units of the bytes 0x80..0xFF; 0 marks an undefined byte.
struct SingleByteCodePage {
    std::array<char16_t, 128> highUnits{};
};

// A double-byte code page: bytes 0x80..0xFF either stand alone (single unit) or lead a two-byte
// character whose trail byte selects the unit; 0 marks "none".
struct DoubleByteCodePage {
    std::array<char16_t, 128> singleUnits{};
    // Index into trails plus one for each byte 0x80..0xFF, 0 when the byte is no lead byte.
    std::array<unsigned short, 128> leadGroup{};
    std::vector<std::array<char16_t, 256>> trails;

    // The size of the table in the engine's flat layout: 129 fixed entries, one per single byte, and
    // per lead byte a header plus one entry per trail byte.
    size_t EntryCount() const;
};

// The single-byte table of code-page types 1 to 9 and 11; null for any other type.
const SingleByteCodePage* SingleByteCodePageOf(int type);

// The double-byte table of code-page types 13 to 16; null for any other type.
const DoubleByteCodePage* DoubleByteCodePageOf(int type);

} // namespace kx
