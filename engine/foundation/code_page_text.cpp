/*
 * Turns code-page bytes into UTF-16, stopping at the first zero byte or when the unit limit is
 * reached. The type number picks the path: the platform's ANSI conversion, a double-byte table, a
 * single-byte table, or a fixed mapping from Latin keys to Hebrew letters. The tables are only
 * read here.
 */
#include "foundation/code_page_text.h"

#include "foundation/code_page_tables.h"
#include "platform/core/code_page.h"

namespace kx {

namespace code_page_text_detail {
constexpr int kHebrewKeyboard = 10;

// The Hebrew letters (and three punctuation marks) under the Latin keys of a Hebrew keyboard.
char16_t HebrewKeyboardUnit(unsigned char byte)
{
    // Keys not listed, such as capitals, digits, 'q' and 'w', keep their own value.
    switch (byte) {
    case ',':
        return 0x05EA;
    case '.':
        return 0x05E5;
    case ';':
        return 0x05E3;
    case 'a':
        return 0x05E9;
    case 'b':
        return 0x05E0;
    case 'c':
        return 0x05D1;
    case 'd':
        return 0x05D2;
    case 'e':
        return 0x05E7;
    case 'f':
        return 0x05DB;
    case 'g':
        return 0x05E2;
    case 'h':
        return 0x05D9;
    case 'i':
        return 0x05DF;
    case 'j':
        return 0x05D7;
    case 'k':
        return 0x05DC;
    case 'l':
        return 0x05DA;
    case 'm':
        return 0x05E6;
    case 'n':
        return 0x05DE;
    case 'o':
        return 0x05DD;
    case 'p':
        return 0x05E4;
    case 'r':
        return 0x05E8;
    case 's':
        return 0x05D3;
    case 't':
        return 0x05D0;
    case 'u':
        return 0x05D5;
    case 'v':
        return 0x05D4;
    case 'x':
        return 0x05E1;
    case 'y':
        return 0x05D8;
    case 'z':
        return 0x05D6;
    default:
        return byte;
    }
}

std::string_view UpToZero(std::string_view bytes)
{
    // Without a zero byte find gives npos, and substr then keeps the whole text.
    return bytes.substr(0, bytes.find('\0'));
}

std::u16string FromDoubleByte(std::string_view bytes, const DoubleByteCodePage& table, size_t maxUnits)
{
    std::u16string out;
    for (size_t i = 0; i < bytes.size() && out.size() < maxUnits; ++i) {
        auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            out.push_back(byte);
        } else if (char16_t single = table.singleUnits[byte - 0x80]) {
            // A byte with neither a single unit nor a group matches no branch and is skipped.
            out.push_back(single);
        } else if (unsigned short group = table.leadGroup[byte - 0x80]) {
            // A lead byte at the very end has no trail byte to read, so it gets 0 like an unknown
            // pair, and both end the text.
            char16_t unit =
                i + 1 < bytes.size() ? table.trails[group - 1][static_cast<unsigned char>(bytes[i + 1])] : 0;
            if (unit == 0)
                break;
            out.push_back(unit);
            // Steps over the trail byte; the loop itself steps over the lead byte.
            ++i;
        }
    }
    return out;
}
} // namespace code_page_text_detail

std::u16string CodePageToWide(std::string_view bytes, int type, size_t capacity)
{
    using namespace code_page_text_detail;
    // Must come before the subtraction, since 0 - 1 would wrap to the largest size_t and lift the
    // limit.
    if (capacity == 0)
        return {};
    size_t maxUnits = capacity - 1;
    bytes = UpToZero(bytes);
    if (type == 0) {
        std::u16string out = platform::AnsiToUtf16(bytes);
        if (out.size() > maxUnits)
            out.resize(maxUnits);
        return out;
    }
    if (const DoubleByteCodePage* table = DoubleByteCodePageOf(type))
        return FromDoubleByte(bytes, *table, maxUnits);
    const SingleByteCodePage* table = SingleByteCodePageOf(type);
    // Type 10 has no table, so null is accepted for it alone; the loop below then never touches
    // the table.
    if (!table && type != kHebrewKeyboard)
        return {};
    std::u16string out;
    for (size_t i = 0; i < bytes.size() && out.size() < maxUnits; ++i) {
        auto byte = static_cast<unsigned char>(bytes[i]);
        char16_t unit = byte;
        if (type == kHebrewKeyboard)
            unit = byte < 0x80 ? HebrewKeyboardUnit(byte) : byte;
        else if (byte >= 0x80)
            unit = table->highUnits[byte - 0x80];
        // An undefined byte is dropped rather than ending the text.
        if (unit != 0)
            out.push_back(unit);
    }
    return out;
}

} // namespace kx
