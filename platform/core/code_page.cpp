/*
 * Converts between Windows-1252 bytes and UTF-16, one byte for one unit in both directions. Only
 * 0x80..0x9F needs the table; the other bytes keep their value. The string functions append to a
 * text sized once beforehand, and the whole conversion never fails: a unit without a byte turns
 * into '?'.
 */
#include "platform/core/code_page.h"

namespace platform {

namespace code_page_detail {
// Bytes 0x80..0x9F of Windows-1252; the rest of the page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace code_page_detail

char Utf16UnitToAnsi(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    // The table read backwards: 0x20AC stands at index 0 and gives byte 0x80. Units 0x80..0x9F
    // also come here, and only those the table lists, such as 0x81, keep their value.
    for (int i = 0; i < 32; ++i)
        if (code_page_detail::kHighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    return '?';
}

char16_t AnsiByteToUtf16(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return code_page_detail::kHighControls[byte - 0x80];
    return byte;
}

std::u16string AnsiToUtf16(std::string_view ansi)
{
    std::u16string out;
    AppendAnsiAsUtf16(out, ansi);
    return out;
}

void AppendAnsiAsUtf16(std::u16string& out, std::string_view ansi)
{
    const size_t start = out.size();
    out.resize(start + ansi.size());
    for (size_t i = 0; i < ansi.size(); ++i) {
        const auto byte = static_cast<unsigned char>(ansi[i]);
        // Most texts are ASCII, the same in both.
        out[start + i] = byte < 0x80 ? char16_t(byte) : AnsiByteToUtf16(byte);
    }
}

std::string Utf16ToAnsi(std::u16string_view text)
{
    std::string out;
    AppendUtf16AsAnsi(out, text);
    return out;
}

void AppendUtf16AsAnsi(std::string& out, std::u16string_view text)
{
    const size_t start = out.size();
    out.resize(start + text.size());
    // Units are converted singly, so a character stored as a surrogate pair becomes two question
    // marks.
    for (size_t i = 0; i < text.size(); ++i)
        out[start + i] = Utf16UnitToAnsi(text[i]);
}

} // namespace platform
