#pragma once
// Reader of the engine's key=value settings files: the configuration file and the option profiles
// (*.kxp, first line "Kadrix profile"). Files are "ANSI" (Windows-1252) text; writing them is the
// start-up code's business.
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class CVyProfile {
public:
    static constexpr size_t kMaxEntries = 1000;
    // Lines are read in pieces of this many bytes; the rest of a longer line is a piece of its own.
    static constexpr size_t kMaxPieceBytes = 309;

    // Reads the file, replacing what an earlier load gave. With a signature the first line must begin
    // with it and is not a setting. False when the file cannot be read or lacks the signature.
    bool Load(std::u16string_view path, std::string_view signature = {});

    // The same on the file's bytes. Only lines that end with a line end and hold "=" count: the key
    // is the text before the first "=", the value the rest, neither trimmed but for the CRs that end
    // the line, which belong to its line end. Reading stops after kMaxEntries pairs.
    bool Parse(std::string_view bytes, std::string_view signature = {});

    // The value of the first entry whose key equals the given one without ASCII case, cut to
    // size - 1 characters without a CR left at the end of the cut. False, with an empty value, when
    // there is none or size is 3 or less.
    bool GetString(std::u16string_view key, std::u16string& value, size_t size) const;

    // The first entry of that key as its line gives it ("key=value"); empty when there is none.
    std::u16string Line(std::u16string_view key) const;

    // The whole value read as a decimal number (0 when it is none). The default when the key is missing,
    // or when minimum < maximum and the number lies outside [minimum, maximum].
    double GetReal(double defaultValue, double minimum, double maximum, std::u16string_view key) const;

    size_t Count() const { return entries_.size(); }

    // Forgets every entry.
    void Close();

private:
    struct Entry {
        std::u16string key;
        std::u16string value;
    };
    const Entry* Find(std::u16string_view key) const;

    std::vector<Entry> entries_;
};

} // namespace kx
