#include "foundation/vy_profile.h"

#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"
#include "platform/core/number_text.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace kx {

namespace vy_profile_detail {
constexpr size_t kRealValueBuffer = 30;

// What a text-mode read of a Windows file sees: CR LF line ends become LF.
std::string WithTextModeLineEnds(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            out.push_back(bytes[i]);
    return out;
}

// The next piece: up to and including a line end, at most kMaxPieceBytes bytes; as a C string it
// ends at a zero byte.
std::string_view NextPiece(std::string_view bytes, size_t& position)
{
    size_t length = std::min(bytes.size() - position, CVyProfile::kMaxPieceBytes);
    size_t lineEnd = bytes.substr(position, length).find('\n');
    if (lineEnd != std::string_view::npos)
        length = lineEnd + 1;
    std::string_view piece = bytes.substr(position, length);
    position += length;
    return piece.substr(0, piece.find('\0'));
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
    using namespace vy_profile_detail;
    entries_.clear();
    std::string text = WithTextModeLineEnds(bytes);
    size_t position = 0;
    if (!signature.empty()) {
        if (text.empty() || !NextPiece(text, position).starts_with(signature))
            return false;
    }
    while (position < text.size() && entries_.size() < kMaxEntries) {
        std::string_view piece = NextPiece(text, position);
        if (!piece.ends_with('\n'))
            continue;
        std::u16string line = platform::AnsiToUtf16(piece.substr(0, piece.size() - 1));
        size_t equals = line.find(u'=');
        if (equals == std::u16string::npos)
            continue;
        entries_.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return true;
}

bool CVyProfile::GetString(std::u16string_view key, std::u16string& value, size_t size) const
{
    value.clear();
    if (size <= 3)
        return false;
    for (const Entry& entry : entries_) {
        if (platform::EqualsIgnoringAsciiCase(entry.key, key)) {
            value = entry.value.substr(0, size - 1);
            return true;
        }
    }
    return false;
}

double CVyProfile::GetReal(double defaultValue, double minimum, double maximum, std::u16string_view key) const
{
    std::u16string text;
    if (!GetString(key, text, vy_profile_detail::kRealValueBuffer))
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
