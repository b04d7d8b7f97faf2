#pragma once
// The text of an INI file, as the Windows profile functions read and write it: "[section]" lines
// and "key=value" lines; names compare without regard to ASCII case; blanks around names and
// values do not count, and a value in matching quotes ("..." or '...') loses them. The first of two
// sections or keys of the same name is the one read and written. Lines the form does not know are
// kept as they are. Text is Windows-1252 unless the file starts with a UTF-8 or UTF-16 byte-order
// mark, and is written back in the same encoding.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
public:
    static IniDocument Parse(std::string_view bytes);
    std::string Serialize() const;

    std::optional<std::u16string> Find(std::u16string_view section, std::u16string_view key) const;
    // Sets a value, adding the key, and the section at the end, when missing. Refuses (false, and
    // nothing changes) what the file could not hold: a line break anywhere, an empty key, a key
    // with "=" or starting with "[".
    bool Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);

private:
    enum class Encoding { Ansi, Utf8, Utf16 };
    enum class LineKind { Other, Section, Key };
    struct Line {
        std::u16string text;
        LineKind kind = LineKind::Other;
        std::u16string name;  // the section's or the key's, trimmed
        std::u16string value; // a key's, trimmed
    };
    static Line ParseLine(std::u16string text);
    // Index of the first line of the section's body (after its header), or none.
    std::optional<size_t> FindSection(std::u16string_view section) const;
    size_t SectionEnd(size_t bodyStart) const;

    Encoding encoding_ = Encoding::Ansi;
    std::vector<Line> lines_;
};

} // namespace platform
