#include "platform/core/ini_document.h"

#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"
#include "platform/core/text_lines.h"
#include "platform/core/utf.h"

#include <algorithm>

namespace platform {

namespace ini_document_detail {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Bom = "\xFF\xFE";

std::u16string_view Trimmed(std::u16string_view text)
{
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::u16string Utf16LeToText(std::string_view bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return text;
}

std::string TextToUtf16Le(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// One pass over the text; find_first_of would search the set of two for every character.
bool HasLineBreak(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; });
}

} // namespace ini_document_detail

IniDocument IniDocument::Parse(std::string_view bytes)
{
    using namespace ini_document_detail;
    IniDocument document;
    if (bytes.starts_with(kUtf16Bom)) {
        document.encoding_ = Encoding::Utf16;
        document.text_ = Utf16LeToText(bytes.substr(kUtf16Bom.size()));
    } else if (bytes.starts_with(kUtf8Bom)) {
        document.encoding_ = Encoding::Utf8;
        document.text_ = Utf8ToUtf16(bytes.substr(kUtf8Bom.size()));
    } else {
        document.text_ = AnsiToUtf16(bytes);
    }
    const std::u16string_view all = document.text_;
    document.lines_.reserve(size_t(std::count(all.begin(), all.end(), u'\n')) + 1);
    for (std::u16string_view rest = all; !rest.empty();) {
        const std::u16string_view line = NextLine(rest).text;
        document.lines_.push_back(document.ParseLine({size_t(line.data() - all.data()), line.size()}));
    }
    return document;
}

IniDocument::Line IniDocument::ParseLine(Piece text) const
{
    using namespace ini_document_detail;
    auto pieceOf = [this](std::u16string_view part) { return Piece{size_t(part.data() - text_.data()), part.size()}; };
    Line line;
    line.text = text;
    std::u16string_view content = Trimmed(View(text));
    if (content.starts_with(u'[')) {
        // The name runs to the last bracket, so a name may hold "]" itself.
        size_t close = content.rfind(u']');
        line.kind = LineKind::Section;
        line.name = pieceOf(Trimmed(content.substr(1, close == std::u16string_view::npos ? content.npos : close - 1)));
    } else if (!content.empty()) {
        size_t equals = content.find(u'=');
        line.kind = LineKind::Key;
        line.name = pieceOf(Trimmed(content.substr(0, equals)));
        if (equals != std::u16string_view::npos)
            line.value = pieceOf(Trimmed(content.substr(equals + 1)));
    }
    return line;
}

IniDocument::Line IniDocument::AppendLine(std::u16string_view first, std::u16string_view second,
                                          std::u16string_view third)
{
    const size_t start = text_.size();
    text_.append(first).append(second).append(third);
    return ParseLine({start, text_.size() - start});
}

std::string IniDocument::Serialize() const
{
    using namespace ini_document_detail;
    std::u16string text;
    text.reserve(text_.size() + 2 * lines_.size());
    for (const auto& line : lines_) {
        text += View(line.text);
        text += u"\r\n";
    }
    switch (encoding_) {
    case Encoding::Utf16:
        return std::string(kUtf16Bom) + TextToUtf16Le(text);
    case Encoding::Utf8:
        return std::string(kUtf8Bom) + Utf16ToUtf8(text);
    case Encoding::Ansi:
        break;
    }
    return Utf16ToAnsi(text);
}

std::optional<size_t> IniDocument::FindSection(std::u16string_view section) const
{
    section = ini_document_detail::Trimmed(section);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == LineKind::Section && EqualsIgnoringAsciiCase(View(lines_[i].name), section))
            return i + 1;
    return std::nullopt;
}

size_t IniDocument::SectionEnd(size_t bodyStart) const
{
    size_t end = bodyStart;
    while (end < lines_.size() && lines_[end].kind != LineKind::Section)
        ++end;
    return end;
}

std::optional<std::u16string> IniDocument::Find(std::u16string_view section, std::u16string_view key) const
{
    auto body = FindSection(section);
    if (!body)
        return std::nullopt;
    key = ini_document_detail::Trimmed(key);
    for (size_t i = *body, end = SectionEnd(*body); i < end; ++i) {
        const Line& line = lines_[i];
        if (line.kind != LineKind::Key || !EqualsIgnoringAsciiCase(View(line.name), key))
            continue;
        std::u16string_view value = View(line.value);
        bool quoted =
            value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
        return std::u16string(quoted ? value.substr(1, value.size() - 2) : value);
    }
    return std::nullopt;
}

bool IniDocument::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    using namespace ini_document_detail;
    key = Trimmed(key);
    section = Trimmed(section);
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || key.empty() ||
        key.find(u'=') != std::u16string_view::npos || key.starts_with(u'['))
        return false;
    Line entry = AppendLine(key, u"=", value);
    auto body = FindSection(section);
    if (!body) {
        lines_.push_back(AppendLine(u"[", section, u"]"));
        lines_.push_back(std::move(entry));
        return true;
    }
    size_t end = SectionEnd(*body);
    size_t insertAt = *body;
    for (size_t i = *body; i < end; ++i) {
        if (lines_[i].kind != LineKind::Key)
            continue;
        if (EqualsIgnoringAsciiCase(View(lines_[i].name), key)) {
            lines_[i] = std::move(entry);
            return true;
        }
        insertAt = i + 1; // after the section's last key, before the blank lines that end it
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
    return true;
}

} // namespace platform
