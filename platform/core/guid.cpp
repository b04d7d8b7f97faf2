/*
 * Turns 128-bit identifiers into text and back and draws new random ones. Creating, writing and
 * parsing share one table that maps a byte's place in the text to its place in memory, so text
 * from GuidToText reads back through ParseGuid as an equal Guid.
 */
#include "platform/core/guid.h"

#include "platform/core/hex_digit.h"

#include <uuid/uuid.h>

#include <algorithm>

namespace platform {

namespace guid_detail {

// Text order of the 16 bytes: Data1, Data2 and Data3 are little-endian in memory, read backwards.
constexpr int kTextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
// Hyphens follow the 4th, 6th, 8th and 10th byte of the text.
constexpr bool HyphenAfter(int textIndex)
{
    // Indexes count from 0, which puts the hyphens at characters 8, 13, 18 and 23 of the plain
    // form.
    return textIndex == 3 || textIndex == 5 || textIndex == 7 || textIndex == 9;
}

} // namespace guid_detail

bool Guid::IsNull() const
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

Guid NewGuid()
{
    uuid_t rfc; // big-endian fields, that is in text order
    uuid_generate_random(rfc);
    Guid guid;
    for (int i = 0; i < 16; ++i)
        guid.bytes[guid_detail::kTextOrder[i]] = rfc[i];
    return guid;
}

std::u16string GuidToText(const Guid& guid, GuidTextForm form)
{
    const char* digits = form == GuidTextForm::Braced ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string text;
    text.reserve(38);
    if (form == GuidTextForm::Braced)
        text += u'{';
    for (int i = 0; i < 16; ++i) {
        std::uint8_t b = guid.bytes[guid_detail::kTextOrder[i]];
        text += static_cast<char16_t>(digits[b >> 4]);
        text += static_cast<char16_t>(digits[b & 15]);
        if (guid_detail::HyphenAfter(i))
            text += u'-';
    }
    if (form == GuidTextForm::Braced)
        text += u'}';
    return text;
}

std::optional<Guid> ParseGuid(std::u16string_view text)
{
    if (text.size() == 38) {
        if (text.front() != u'{' || text.back() != u'}')
            return std::nullopt;
        text = text.substr(1, 36);
    }
    if (text.size() != 36)
        return std::nullopt;
    Guid guid;
    size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        int high = HexDigitValue(text[at]);
        int low = HexDigitValue(text[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Text starting "6b29fc40" puts 0x6b into bytes[3] and 0x40 into bytes[0].
        guid.bytes[guid_detail::kTextOrder[i]] = static_cast<std::uint8_t>(high * 16 + low);
        at += 2;
        // The position moves past a hyphen only where one is due. With 32 digits and 4 hyphens it
        // ends at exactly 36, so the length check above covers each index used here.
        if (guid_detail::HyphenAfter(i) && text[at++] != u'-')
            return std::nullopt;
    }
    return guid;
}

} // namespace platform
