/*
 * Builds the lookup tables that turn code-page bytes into UTF-16 units by asking iconv about each
 * byte or byte pair and storing the answers. A type number picks the converter name, a decoder
 * tries the sequences, and for double-byte pages a set of fixed deviations is laid over the
 * result. The two public lookups build all their tables together on the first call with a valid
 * type and then hand out pointers into that static storage, which callers must not free. In the
 * tables 0 means undefined.
 */
#include "foundation/code_page_tables.h"

#include <iconv.h>

#include <initializer_list>
#include <utility>
#include <optional>

namespace kx {

namespace code_page_tables_detail {

// A null name makes the decoder invalid, and the builders then go without iconv entries.
const char* IconvName(int type)
{
    switch (type) {
    case 1: return "CP1250";
    case 2: return "CP1251";
    case 3: return "CP1252";
    case 4: return "CP1253";
    case 5: return "CP1254";
    case 6: return "CP1255";
    case 7: return "CP1256";
    case 8: return "CP1257";
    case 9: return "CP862";
    case 11: return "CP874";
    case 13: return "CP932";
    case 14: return "CP936";
    case 15: return "CP949";
    case 16: return "CP950";
    default: return nullptr;
    }
}

// One iconv converter to UTF-16LE, decoding short byte sequences one at a time.
class Decoder {
public:
    // iconv_open reports failure as the handle value -1, so a null name gets that same value and a
    // single test in valid() covers both cases.
    explicit Decoder(const char* codePage)
        : handle_(codePage ? iconv_open("UTF-16LE", codePage) : reinterpret_cast<iconv_t>(-1))
    {
    }
    ~Decoder()
    {
        if (valid())
            iconv_close(handle_);
    }
    // The destructor closes the handle, so a copy would close it a second time.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // The single BMP unit the bytes decode to as a whole; nothing when they are invalid, incomplete or
    // give more than one unit.
    std::optional<char16_t> Decode(std::initializer_list<unsigned char> bytes)
    {
        // This call without buffers puts the converter back in its initial state; otherwise bytes
        // left from a rejected sequence could affect the next one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        // Room for four bytes, which the list must not exceed; the table builders pass one or two.
        char in[4];
        size_t inLeft = 0;
        for (unsigned char b : bytes)
            in[inLeft++] = static_cast<char>(b);
        char out[16];
        char* inPtr = in;
        char* outPtr = out;
        size_t outLeft = sizeof out;
        // A lead byte on its own is an incomplete sequence and fails here, which is how
        // BuildDoubleByte tells lead bytes from bytes that stand alone.
        if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return std::nullopt;
        // Converters that combine characters (1255) hold the last one back until flushed.
        if (iconv(handle_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
            return std::nullopt;
        // Two output bytes are exactly one UTF-16 unit; a surrogate pair would give four and is
        // refused.
        if (outPtr - out != 2)
            return std::nullopt;
        // The low byte comes first in UTF-16LE: byte 0x80 of CP1252 arrives as AC 20 and becomes
        // 0x20AC.
        auto unit = static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
        if (unit == 0)
            return std::nullopt;
        return unit;
    }

private:
    iconv_t handle_;
};

SingleByteCodePage BuildSingleByte(int type)
{
    SingleByteCodePage table;
    Decoder decoder(IconvName(type));
    // Without a converter the table stays all zero, so each high byte counts as undefined.
    if (!decoder.valid())
        return table;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        table.highUnits[byte - 0x80] = decoder.Decode({static_cast<unsigned char>(byte)}).value_or(0);
    if (type == 7) {
        // The first edition of 1256, which the engine's Arabic fonts follow, left these bytes unassigned.
        for (int byte : {0x8A, 0x8F, 0x98, 0x9A, 0x9F, 0xAA, 0xC0, 0xFF})
            table.highUnits[byte - 0x80] = 0;
    }
    return table;
}

// A lead byte gets its row of trail entries only when its first unit is stored. The group number
// is the row's index plus one, so the first lead byte stored has group 1 and uses trails[0].
// Storing to the same pair again overwrites the earlier unit.
void SetTrail(DoubleByteCodePage& table, int lead, int trail, char16_t unit)
{
    unsigned short& group = table.leadGroup[lead - 0x80];
    if (group == 0) {
        table.trails.emplace_back();
        group = static_cast<unsigned short>(table.trails.size());
    }
    table.trails[group - 1][trail] = unit;
}

// The emptied row stays in the vector, because erasing it would shift the rows that later group
// numbers point to.
void ClearLead(DoubleByteCodePage& table, int lead)
{
    unsigned short& group = table.leadGroup[lead - 0x80];
    if (group != 0)
        table.trails[group - 1].fill(0);
    group = 0;
}

// Fills a Windows user-defined area: rows of lead bytes, each with the trail bytes of the ranges
// given, numbered from the first private-use unit on.
void AddUserDefinedArea(DoubleByteCodePage& table, int firstLead, int lastLead,
                        std::initializer_list<std::pair<int, int>> trailRanges, char16_t firstUnit)
{
    // The unit counts on across ranges and rows: with trails A1 to FE from E000, AAA1 gives E000,
    // AAFE gives E05D and ABA1 gives E05E.
    char16_t unit = firstUnit;
    for (int lead = firstLead; lead <= lastLead; ++lead)
        for (auto [first, last] : trailRanges)
            for (int trail = first; trail <= last; ++trail)
                SetTrail(table, lead, trail, unit++);
}

struct CodeRange {
    int first;
    int last;
};

// Codes of 936 that Windows maps to the private-use units from U+E766 on, in this order.
constexpr CodeRange kCp936ExtraPrivateUse[] = {
    {0xA2AB, 0xA2B0}, {0xA2E3, 0xA2E4}, {0xA2EF, 0xA2F0}, {0xA2FD, 0xA2FE}, {0xA4F4, 0xA4FE},
    {0xA5F7, 0xA5FE}, {0xA6B9, 0xA6C0}, {0xA6D9, 0xA6DF}, {0xA6EC, 0xA6ED}, {0xA6F3, 0xA6F3},
    {0xA6F6, 0xA6FE}, {0xA7C2, 0xA7D0}, {0xA7F2, 0xA7FE}, {0xA896, 0xA8A0}, {0xA8BC, 0xA8BC},
    {0xA8BF, 0xA8BF}, {0xA8C1, 0xA8C4}, {0xA8EA, 0xA8FE}, {0xA958, 0xA958}, {0xA95B, 0xA95B},
    {0xA95D, 0xA95F}, {0xA989, 0xA995}, {0xA997, 0xA9A3}, {0xA9F0, 0xA9FE}, {0xD7FA, 0xD7FE},
    {0xFE50, 0xFE7E}, {0xFE80, 0xFEA0},
};

// Where the Windows tables go beyond what the C library's converters know.
void ApplyWindowsDeviations(DoubleByteCodePage& table, int type)
{
    switch (type) {
    case 13:
        // The user-defined rows F0..F9 are not part of the engine's 932 table.
        for (int lead = 0xF0; lead <= 0xF9; ++lead)
            ClearLead(table, lead);
        table.singleUnits[0x80 - 0x80] = 0x0080;
        table.singleUnits[0xA0 - 0x80] = 0xF8F0;
        table.singleUnits[0xFD - 0x80] = 0xF8F1;
        table.singleUnits[0xFE - 0x80] = 0xF8F2;
        table.singleUnits[0xFF - 0x80] = 0xF8F3;
        // Otherwise unassigned lead bytes that the engine reads as a katakana middle dot.
        for (int lead : {0x85, 0x86, 0xEB, 0xEC, 0xEF})
            SetTrail(table, lead, 0x40, 0x30FB);
        break;
    case 14: {
        table.singleUnits[0xFF - 0x80] = 0xF8F5;
        // The three areas follow on from each other: 6 rows of 94 units from E000 end just before
        // E234, 7 rows of 94 end before E4C6, and 7 rows of 96 end before E766, where the extra
        // codes begin. Changing a range shifts the numbering after it within its area.
        AddUserDefinedArea(table, 0xAA, 0xAF, {{0xA1, 0xFE}}, 0xE000);
        AddUserDefinedArea(table, 0xF8, 0xFE, {{0xA1, 0xFE}}, 0xE234);
        AddUserDefinedArea(table, 0xA1, 0xA7, {{0x40, 0x7E}, {0x80, 0xA0}}, 0xE4C6);
        char16_t unit = 0xE766;
        // The order of the ranges fixes the units: A2AB to A2B0 take E766 to E76B, so A2E3 gets
        // E76C. Each range stays within one lead byte, so counting the code up never carries into
        // the next lead.
        for (auto [first, last] : kCp936ExtraPrivateUse)
            for (int code = first; code <= last; ++code)
                SetTrail(table, code >> 8, code & 0xFF, unit++);
        break;
    }
    case 15:
        // The 94 codes of row C9 use E000 to E05D, so row FE goes on at E05E.
        AddUserDefinedArea(table, 0xC9, 0xC9, {{0xA1, 0xFE}}, 0xE000);
        AddUserDefinedArea(table, 0xFE, 0xFE, {{0xA1, 0xFE}}, 0xE05E);
        break;
    case 16:
        table.singleUnits[0xFF - 0x80] = 0xF8F8;
        break;
    default:
        break;
    }
}

DoubleByteCodePage BuildDoubleByte(int type)
{
    DoubleByteCodePage table;
    Decoder decoder(IconvName(type));
    if (decoder.valid()) {
        for (int lead = 0x80; lead <= 0xFF; ++lead) {
            auto leadByte = static_cast<unsigned char>(lead);
            // A byte that decodes alone is stored as a single unit and not tried as a lead byte.
            if (auto unit = decoder.Decode({leadByte})) {
                table.singleUnits[lead - 0x80] = *unit;
                continue;
            }
            for (int trail = 1; trail <= 0xFF; ++trail)
                if (auto unit = decoder.Decode({leadByte, static_cast<unsigned char>(trail)}))
                    SetTrail(table, lead, trail, *unit);
        }
    }
    // Comes after the iconv entries so that the deviations overwrite them, and runs even when no
    // converter could be opened.
    ApplyWindowsDeviations(table, type);
    return table;
}

} // namespace code_page_tables_detail

size_t DoubleByteCodePage::EntryCount() const
{
    size_t count = 129;
    for (char16_t unit : singleUnits)
        count += unit != 0;
    // Rows are reached through the lead bytes, so a row left behind by ClearLead is not counted.
    for (unsigned short group : leadGroup) {
        if (group == 0)
            continue;
        count += 1;
        for (char16_t unit : trails[group - 1])
            count += unit != 0;
    }
    return count;
}

const SingleByteCodePage* SingleByteCodePageOf(int type)
{
    if (type < 1 || type > 11 || type == 10)
        return nullptr;
    // The static is initialised once, even if several threads get here together. The array is
    // indexed by the type itself, leaving slots 0 and 10 unused.
    static const auto tables = [] {
        std::array<SingleByteCodePage, 12> all;
        for (int t = 1; t <= 11; ++t)
            if (t != 10)
                all[t] = code_page_tables_detail::BuildSingleByte(t);
        return all;
    }();
    return &tables[type];
}

const DoubleByteCodePage* DoubleByteCodePageOf(int type)
{
    constexpr int kFirst = 13;
    constexpr int kLast = 16;
    if (type < kFirst || type > kLast)
        return nullptr;
    static const auto tables = [] {
        std::array<DoubleByteCodePage, kLast - kFirst + 1> all;
        for (int t = kFirst; t <= kLast; ++t)
            all[t - kFirst] = code_page_tables_detail::BuildDoubleByte(t);
        return all;
    }();
    // Type 13 is at index 0 and type 16 at index 3.
    return &tables[type - kFirst];
}

} // namespace kx
