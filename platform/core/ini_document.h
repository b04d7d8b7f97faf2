#pragma once
// The text of an INI file, as the Windows profile functions read and write it: "[section]" lines
// and "key=value" lines; names compare without regard to ASCII case; blanks around names and
// values do not count, and a value in matching quotes ("..." or '...') loses them. The first of two
// sections or keys of the same name is the one read and written. Lines the form does not know are
// kept as they are. Text is Windows-1252 unless the file starts with a UTF-8 or UTF-16 byte-order
// mark, and is written back in the same encoding.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
public:
    static IniDocument Parse(std::string_view bytes);
    std::string Serialize() const;

    // A section's lines, found once for many reads; any change to the document leaves it stale.
    struct Section {
        size_t begin = 0, end = 0; // the body, after the header
    };
    std::optional<Section> FindSection(std::u16string_view name) const;
    // The value as it lies in the document's text, its quotes left out; it lasts until the document
    // changes.
    std::optional<std::u16string_view> Value(const Section& section, std::u16string_view key) const;
    std::optional<std::u16string> Find(std::u16string_view section, std::u16string_view key) const;

    // Sets a value, adding the key, and the section at the end, when missing. Refuses (false, and
    // nothing changes) what the file could not hold: a line break anywhere, an empty key, a key
    // with "=" or starting with "[".
    bool Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    struct Entry {
        std::u16string_view key, value;
    };
    // Sets many values of one section as Set does, looking for the section once and taking room for
    // them all at once; when one entry is refused, nothing changes.
    bool Set(std::u16string_view section, std::span<const Entry> entries);

private:
    enum class Encoding { Ansi, Utf8, Utf16 };
    enum class LineKind { Other, Section, Key };
    // Where a piece of text lies in text_: offsets, which stay true as text_ grows.
    struct Piece {
        size_t start = 0, size = 0;
    };
    struct Line {
        Piece text;
        LineKind kind = LineKind::Other;
        Piece name;  // the section's or the key's, trimmed
        Piece value; // a key's, trimmed
    };
    std::u16string_view View(Piece piece) const { return std::u16string_view(text_).substr(piece.start, piece.size); }
    Line ParseLine(Piece text) const;
    // A line of the three parts put together, its text added to text_.
    Line AppendLine(std::u16string_view first, std::u16string_view second, std::u16string_view third);
    // Sets the trimmed key's value in the section, which grows by the line when the key is new.
    void SetInSection(Section& section, std::u16string_view key, std::u16string_view value);

    Encoding encoding_ = Encoding::Ansi;
    // Every line's text, read or set, in one buffer: a document costs a few allocations however
    // many lines it holds. A line set again leaves its former text unused until the document ends.
    std::u16string text_;
    std::vector<Line> lines_;
};

} // namespace platform
