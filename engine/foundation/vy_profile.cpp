#include "foundation/vy_profile.h"

#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"
#include "platform/core/utf.h"

#include <fstream>
#include <iterator>

namespace kx {

namespace vy_profile_detail {

// A C string ends at a zero byte.
std::string_view UpToZero(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}
} // namespace vy_profile_detail

bool CVyProfile::Load(std::u16string_view path, std::string_view signature)
{
    entries_.clear();
    std::ifstream file(platform::Utf16ToUtf8(path), std::ios::binary);
    if (!file)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    return Parse(bytes, signature);
}

bool CVyProfile::Parse(std::string_view bytes, std::string_view signature)
{
    entries_.clear();
    std::string_view rest = bytes;
    if (!signature.empty()) {
        if (rest.empty() ||
            !vy_profile_detail::UpToZero(platform::NextLine(rest, kMaxPieceBytes).text).starts_with(signature))
            return false;
    }
    while (!rest.empty() && entries_.size() < kMaxEntries) {
        const auto piece = platform::NextLine(rest, kMaxPieceBytes);
        // A piece cut from a longer line, a last line without a line end and a line holding a zero
        // byte (which ends it before its line end) are not settings.
        if (!piece.ended || piece.text.find('\0') != std::string_view::npos)
            continue;
        // A value ending in CR could not be written back: its CR would join the line end.
        std::string_view text = piece.text;
        while (text.ends_with('\r'))
            text.remove_suffix(1);
        std::u16string line = platform::AnsiToUtf16(text);
        size_t equals = line.find(u'=');
        if (equals == std::u16string::npos)
            continue;
        entries_.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return true;
}

const CVyProfile::Entry* CVyProfile::Find(std::u16string_view key) const
{
    for (const Entry& entry : entries_)
        if (platform::EqualsIgnoringAsciiCase(entry.key, key))
            return &entry;
    return nullptr;
}

bool CVyProfile::GetString(std::u16string_view key, std::u16string& value, size_t size) const
{
    value.clear();
    const Entry* entry = size > 3 ? Find(key) : nullptr;
    if (entry) {
        value = entry->value.substr(0, size - 1);
        // Cut short, it must not end in CR either (see Parse).
        while (value.ends_with(u'\r'))
            value.pop_back();
    }
    return entry != nullptr;
}

std::u16string CVyProfile::Line(std::u16string_view key) const
{
    const Entry* entry = Find(key);
    return entry ? entry->key + u'=' + entry->value : std::u16string();
}

double CVyProfile::GetReal(double defaultValue, double minimum, double maximum, std::u16string_view key) const
{
    std::u16string text;
    if (!GetString(key, text, kMaxPieceBytes))
        return defaultValue;
    double value = platform::ParseDouble(text);
    // Written as "not inside" so that a value reading as NaN falls back to the default too.
    if (minimum < maximum && !(value >= minimum && value <= maximum))
        return defaultValue;
    return value;
}

void CVyProfile::Close()
{
    entries_.clear();
}

} // namespace kx
