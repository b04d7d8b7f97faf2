/*
 * Converts between UTF-8 and UTF-16 and shortens UTF-16 text without splitting a pair. The two
 * converters decode and check their input, then hand code points to the appenders, which check
 * nothing themselves. Ill-formed input becomes U+FFFD, so neither conversion reports failure.
 */
#include "platform/core/utf.h"

namespace platform {

namespace utf_detail {
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its low ten bits 0x200
        // give 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes 0xC3 0xA9: the upper bits go in the lead byte, the low six in the
        // continuation.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
} // namespace utf_detail

std::u16string Utf8ToUtf16(std::string_view in)
{
    using namespace utf_detail;
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        unsigned char lead = static_cast<unsigned char>(in[i]);
        int extra;
        char32_t cp;
        char32_t min;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
            // The smallest code point that needs this length; anything below it is an overlong
            // form, such as 0xC0 0x80 for zero.
            min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
            min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
            min = 0x10000;
        } else {
            AppendUtf16(out, kReplacement);
            ++i;
            continue;
        }

        size_t j = i + 1;
        // Stops at the first byte that is not a continuation, leaving it to be read as a lead:
        // 0xE2 0x82 0x41 gives U+FFFD, then "A".
        while (j < in.size() && j <= i + extra && (static_cast<unsigned char>(in[j]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(in[j]) & 0x3F);
            ++j;
        }
        bool complete = j == i + 1 + extra;
        bool valid = complete && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        AppendUtf16(out, valid ? cp : kReplacement);
        i = j;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view in)
{
    using namespace utf_detail;
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t unit = in[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            // 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step of i then
            // skips the low half.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (in[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string_view Utf16Prefix(std::u16string_view utf16, std::size_t limit)
{
    if (utf16.size() <= limit)
        return utf16;
    // The text is longer than limit here, so utf16[limit] exists. A limit of 1 on a pair gives an
    // empty view.
    const bool splitsPair = limit > 0 && utf16[limit - 1] >= 0xD800 && utf16[limit - 1] <= 0xDBFF &&
        utf16[limit] >= 0xDC00 && utf16[limit] <= 0xDFFF;
    return utf16.substr(0, splitsPair ? limit - 1 : limit);
}

} // namespace platform
