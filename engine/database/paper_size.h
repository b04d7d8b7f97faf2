#pragma once
// Paper sizes: the built-in table of standard sheets that layouts, the page setup and printing offer,
// and the paper record a layout keeps (a table code, or 0 for a size of the user's own).
#include "foundation/lang_tables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

enum KxPaperOrientation : int32_t {
    kPaperPortrait = 0,  // "Book"
    kPaperLandscape = 1, // "Album"
};

constexpr int32_t kPaperUserDefined = 0;
constexpr int32_t kPaperA4 = 5;

struct KxPaperSize {
    int32_t code = kPaperA4;
    int32_t orientation = kPaperPortrait;
    double width = 210; // millimetres, never above the height
    double height = 297;

    bool operator==(const KxPaperSize&) const = default;
};

// A4 portrait.
void GetDefaultPaperSize(KxPaperSize& paper);
// The table entry of the code, portrait; a code not in the table leaves the record as it is.
void GetPaperSize(KxPaperSize& paper, int32_t code);
// A size of the user's own: landscape when wider than high; the smaller side becomes the width.
// A size within 0.1 mm of a table entry takes that entry's code and exact sides.
void SetPaperDims(double width, double height, KxPaperSize& paper);
// The codes of the table, in its order.
std::vector<int32_t> PaperSizeCodes();
// The entry's caption in the current language; "User-defined" for a code not in the table.
std::u16string GetPaperSizeName(const KxPaperSize& paper);

// The built-in English captions of the table, and their registration.
std::span<const LangText> PaperSizeStrings();
void RegisterPaperSizeStrings();

} // namespace kx
