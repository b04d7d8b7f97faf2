/*
 * Keeps a fixed table of sheets in millimetres and translates between their codes, sizes and
 * captions. A code leads to its entry through Find, while SetPaperDims goes the other way and
 * searches by size. Names are looked up by tag in the language tables, to which
 * RegisterPaperSizeStrings hands the built-in captions.
 */
#include "database/paper_size.h"

#include "foundation/lang_tables.h"

#include <cmath>

namespace kx {

namespace paper_size_detail {

// The width never exceeds the height in any row. SetPaperDims sorts the sides the same way before
// it compares, so a row entered sideways would never match.
struct Paper {
    int32_t code;
    const char16_t* tag;
    const char16_t* english;
    double width;
    double height;
};

// The A0 sheet is kept 1188 mm high although its caption says 1189.
constexpr Paper kPapers[] = {
    {1, u"PAPER_A0", u"A0,  840 x 1189", 840, 1188},
    {2, u"PAPER_A1", u"A1,  594 x 841", 594, 841},
    {3, u"PAPER_A2", u"A2,  420 x 594", 420, 594},
    {4, u"PAPER_A3", u"A3,  297 x 420", 297, 420},
    {5, u"PAPER_A4", u"A4,  210 x 297 (8.3 x 11.7 in.)", 210, 297},
    {6, u"PAPER_A5", u"A5,  148 x 210", 148, 210},
    {7, u"PAPER_A6", u"A6,  105 x 148", 105, 148},
    {11, u"PAPER_B0", u"B0,  1000 x 1414", 1000, 1414},
    {12, u"PAPER_B1", u"B1,  707 x 1000", 707, 1000},
    {13, u"PAPER_B2", u"B2,  500 x 707", 500, 707},
    {14, u"PAPER_B3", u"B3,  353 x 500", 353, 500},
    {15, u"PAPER_B4", u"B4,  250 x 353", 250, 353},
    {16, u"PAPER_B5", u"B5,  176 x 250", 176, 250},
    {17, u"PAPER_B6", u"B6,  125 x 176", 125, 176},
    {21, u"PAPER_C0", u"C0,  917 x 1297", 917, 1297},
    {22, u"PAPER_C1", u"C1,  648 x 917", 648, 917},
    {23, u"PAPER_C2", u"C2,  458 x 648", 458, 648},
    {24, u"PAPER_C3", u"C3,  324 x 458", 324, 458},
    {25, u"PAPER_C4", u"C4,  229 x 324", 229, 324},
    {26, u"PAPER_C5", u"C5,  162 x 229", 162, 229},
    {27, u"PAPER_C6", u"C6,  114 x 162", 114, 162},
    {31, u"PAPER_ANSI_A", u"ANSI A,  216 x 279 (8.5 x 11 in.)", 216, 279},
    {32, u"PAPER_ANSI_B", u"ANSI B,  279 x 432 (11 x 17 in.)", 279, 432},
    {33, u"PAPER_ANSI_C", u"ANSI C,  432 x 559 (17 x 22 in.)", 432, 559},
    {34, u"PAPER_ANSI_D", u"ANSI D,  559 x 864 (22 x 34 in.)", 559, 864},
    {35, u"PAPER_ANSI_E", u"ANSI E,  864 x 1118 (34 x 44 in.)", 864, 1118},
    {36, u"PAPER_LETTER", u"Letter,  216 x 279 (8.5 x 11 in.)", 216, 279},
    {37, u"PAPER_LEGAL", u"Legal,  216 x 356 (8.5 x 14 in.)", 216, 356},
    {38, u"PAPER_EXECUTIVE", u"Executive,  190 x 254 (7.5 x 10 in.)", 190, 254},
    {39, u"PAPER_LEDGER", u"Ledger/Tabloid, 279 x 432 (11 x 17 in.)", 279, 432},
};

// Applies to each side separately, in millimetres: 297.05 still matches 297, but 296.5 does not.
constexpr double kMatchTolerance = 0.1;

const Paper* Find(int32_t code)
{
    for (const Paper& paper : kPapers)
        if (paper.code == code)
            return &paper;
    return nullptr;
}

} // namespace paper_size_detail

void GetDefaultPaperSize(KxPaperSize& paper)
{
    paper = KxPaperSize();
}

void GetPaperSize(KxPaperSize& paper, int32_t code)
{
    // A known code replaces the whole record, so an orientation set earlier goes back to portrait.
    if (const auto* entry = paper_size_detail::Find(code))
        paper = {entry->code, kPaperPortrait, entry->width, entry->height};
}

void SetPaperDims(double width, double height, KxPaperSize& paper)
{
    // Taken from the sides as given, before they are sorted; equal sides count as landscape. For
    // example, 420 x 297 becomes landscape with width 297 and height 420, and then matches code 4.
    paper.orientation = width < height ? kPaperPortrait : kPaperLandscape;
    paper.width = std::fmin(width, height);
    paper.height = std::fmax(width, height);
    // Stands unless the loop below finds a match.
    paper.code = kPaperUserDefined;
    for (const auto& entry : paper_size_detail::kPapers) {
        if (std::fabs(entry.width - paper.width) < paper_size_detail::kMatchTolerance &&
            std::fabs(entry.height - paper.height) < paper_size_detail::kMatchTolerance) {
            paper.code = entry.code;
            paper.width = entry.width;
            paper.height = entry.height;
            // The first match wins, so the order of the table matters: 279 x 432 occurs twice and
            // yields code 32, not 39.
            return;
        }
    }
}

std::vector<int32_t> PaperSizeCodes()
{
    std::vector<int32_t> codes;
    for (const auto& entry : paper_size_detail::kPapers)
        codes.push_back(entry.code);
    return codes;
}

std::u16string GetPaperSizeName(const KxPaperSize& paper)
{
    // Code 0 has no row either, so a user-defined size gets the same caption as an unknown code.
    const auto* entry = paper_size_detail::Find(paper.code);
    return std::u16string(GetLangText(entry ? entry->tag : u"PAPER_CUSTOM"));
}

std::span<const LangText> PaperSizeStrings()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    // PAPER_CUSTOM is appended separately because no table row carries that tag.
    static const std::vector<LangText> texts = [] {
        std::vector<LangText> list;
        for (const auto& entry : paper_size_detail::kPapers)
            list.push_back({entry.tag, entry.english});
        list.push_back({u"PAPER_CUSTOM", u"User-defined"});
        return list;
    }();
    return texts;
}

void RegisterPaperSizeStrings()
{
    AddLangStrings(PaperSizeStrings());
}

} // namespace kx
