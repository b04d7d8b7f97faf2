/*
 * Reads, queries, edits and writes INI text while keeping the lines it does not change. The
 * decoded text sits in one string, text_, and lines_ lists the document's lines in order as
 * offsets and lengths into it. Lookups go from a section's range of lines to a key within it.
 * Edits append new text to the end of text_ and redirect or insert a line, so text_ itself is no
 * longer in document order; Serialize follows lines_ and writes in the encoding found by Parse.
 */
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
    // An odd last byte is dropped: 5 bytes give 2 characters.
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

// Room for `extra` more, at least doubled, so that values set one by one still cost few allocations.
template <class Container>
void ReserveMore(Container& container, size_t extra)
{
    // With 90 of 100 places used and 20 more wanted, 110 are needed and 200 are reserved.
    const size_t needed = container.size() + extra;
    if (needed > container.capacity())
        container.reserve(std::max(needed, 2 * container.capacity()));
}

} // namespace ini_document_detail

IniDocument IniDocument::Parse(std::string_view bytes)
{
    using namespace ini_document_detail;
    IniDocument document;
    // The byte order mark decides the encoding and is cut off here; Serialize puts it back. Bytes
    // without either mark are read as ANSI.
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
        // The line is a view into text_, so the difference of the pointers is its offset. text_
        // must not change during this loop.
        document.lines_.push_back(document.ParseLine({size_t(line.data() - all.data()), line.size()}));
    }
    return document;
}

IniDocument::Line IniDocument::ParseLine(Piece text) const
{
    using namespace ini_document_detail;
    // Offsets stay valid when text_ grows and moves, where stored views would dangle. For "Key = a
    // b" starting at offset 10, the name is {10, 3} and the value {16, 3}.
    auto pieceOf = [this](std::u16string_view part) { return Piece{size_t(part.data() - text_.data()), part.size()}; };
    Line line;
    line.text = text;
    std::u16string_view content = Trimmed(View(text));
    if (content.starts_with(u'[')) {
        // The name runs to the last bracket, so a name may hold "]" itself.
        size_t close = content.rfind(u']');
        line.kind = LineKind::Section;
        // "[a]b]" has its last bracket at 4, so 3 characters from 1 on give "a]b". Without a
        // closing bracket the rest of the line is the name.
        line.name = pieceOf(Trimmed(content.substr(1, close == std::u16string_view::npos ? content.npos : close - 1)));
    } else if (!content.empty()) {
        // The first equals sign divides the line: "a=b=c" has the key "a" and the value "b=c". A
        // line without one is a key by its whole text.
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
    // The pieces are joined in text_ and then parsed like a line that was read, so both kinds of
    // line follow the same rules. The arguments must not point into text_, which may move while it
    // grows.
    const size_t start = text_.size();
    text_.append(first).append(second).append(third);
    return ParseLine({start, text_.size() - start});
}

std::string IniDocument::Serialize() const
{
    using namespace ini_document_detail;
    // Each line and a CR LF; ANSI, most files' encoding, goes straight into the bytes.
    auto joined = [this](auto& out, auto append, auto lineEnd) {
        // An upper bound is enough here: text_ may still hold the text of replaced lines, which is
        // not written.
        out.reserve(out.size() + text_.size() + 2 * lines_.size());
        for (const auto& line : lines_) {
            append(out, View(line.text));
            out += lineEnd;
        }
    };
    if (encoding_ == Encoding::Ansi) {
        std::string bytes;
        joined(bytes, AppendUtf16AsAnsi, "\r\n");
        return bytes;
    }
    std::u16string text;
    joined(text, [](std::u16string& out, std::u16string_view line) { out += line; }, u"\r\n");
    if (encoding_ == Encoding::Utf16)
        return std::string(kUtf16Bom) + TextToUtf16Le(text);
    return std::string(kUtf8Bom) + Utf16ToUtf8(text);
}

std::optional<IniDocument::Section> IniDocument::FindSection(std::u16string_view name) const
{
    name = ini_document_detail::Trimmed(name);
    for (size_t i = 0; i < lines_.size(); ++i) {
        // The first section of that name wins; a later one with the same name is not looked at.
        if (lines_[i].kind != LineKind::Section || !EqualsIgnoringAsciiCase(View(lines_[i].name), name))
            continue;
        size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != LineKind::Section)
            ++end;
        // The range starts after the header and stops before the next one, so an empty section has
        // begin equal to end.
        return Section{i + 1, end};
    }
    return std::nullopt;
}

std::optional<std::u16string_view> IniDocument::Value(const Section& section, std::u16string_view key) const
{
    key = ini_document_detail::Trimmed(key);
    for (size_t i = section.begin; i < section.end; ++i) {
        const Line& line = lines_[i];
        if (line.kind != LineKind::Key || !EqualsIgnoringAsciiCase(View(line.name), key))
            continue;
        std::u16string_view value = View(line.value);
        // One matching pair of quotes is taken off. The length check keeps a lone quote, which is
        // its own front and back, as it is.
        bool quoted =
            value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
        return quoted ? value.substr(1, value.size() - 2) : value;
    }
    return std::nullopt;
}

std::optional<std::u16string> IniDocument::Find(std::u16string_view section, std::u16string_view key) const
{
    const auto body = FindSection(section);
    const auto value = body ? Value(*body, key) : std::nullopt;
    if (!value)
        return std::nullopt;
    // Copied, because the view points into text_ and a later Set may move that.
    return std::u16string(*value);
}

bool IniDocument::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    const Entry entry{key, value};
    return Set(section, std::span<const Entry>(&entry, 1));
}

bool IniDocument::Set(std::u16string_view section, std::span<const Entry> entries)
{
    using namespace ini_document_detail;
    section = Trimmed(section);
    // Section and entries are all checked before anything is changed, so a refused call leaves the
    // document as it was.
    if (HasLineBreak(section))
        return false;
    size_t chars = section.size() + 2;
    for (const Entry& entry : entries) {
        const std::u16string_view key = Trimmed(entry.key);
        // Such a key would not read back as written: a line break would split the line, an equals
        // sign would end the key early and a leading bracket would make it a section.
        if (HasLineBreak(key) || HasLineBreak(entry.value) || key.empty() ||
            key.find(u'=') != std::u16string_view::npos || key.starts_with(u'['))
            return false;
        chars += key.size() + 1 + entry.value.size();
    }
    // Room for all the new text and lines, header included, is made in one go.
    ReserveMore(text_, chars);
    ReserveMore(lines_, entries.size() + 1);
    auto body = FindSection(section);
    if (!body) {
        lines_.push_back(AppendLine(u"[", section, u"]"));
        // Measured after the header was added, this is an empty range at the end of the document,
        // where the entries then go.
        body = Section{lines_.size(), lines_.size()};
    }
    // SetInSection moves the end of body with each insertion, so a key given twice finds its first
    // line and replaces it.
    for (const Entry& entry : entries)
        SetInSection(*body, Trimmed(entry.key), entry.value);
    return true;
}

void IniDocument::SetInSection(Section& section, std::u16string_view key, std::u16string_view value)
{
    Line entry = AppendLine(key, u"=", value);
    size_t insertAt = section.begin;
    for (size_t i = section.begin; i < section.end; ++i) {
        if (lines_[i].kind != LineKind::Key)
            continue;
        if (EqualsIgnoringAsciiCase(View(lines_[i].name), key)) {
            // The whole line is replaced, along with any spacing around its equals sign; the old
            // text stays in text_ without a line pointing to it.
            lines_[i] = entry;
            return;
        }
        insertAt = i + 1; // after the section's last key, before the blank lines that end it
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    ++section.end;
}

} // namespace platform
