#pragma once
// An INI file on disk. Stands in for the class library's INI-file object over the Windows profile
// functions: every read sees the file as it is now and every write goes to disk at once, so two
// objects on one file, or another program, always agree. The text rules are IniDocument's.
#include "platform/core/ini_document.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class IniFile {
public:
    explicit IniFile(std::u16string fileName);
    const std::u16string& FileName() const { return fileName_; }

    // A missing file, section or key gives the default.
    std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view defaultValue) const;
    // Decimal, or hexadecimal after "$" or "0x", with an optional sign; anything else, or a number
    // outside the 32-bit range, gives the default.
    int ReadInteger(std::u16string_view section, std::u16string_view key, int defaultValue) const;

    // Creates the file, section or key when missing. False when the file cannot be written or
    // the text cannot be held by it (IniDocument::Set); the file is then left as it was.
    bool WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    bool WriteInteger(std::u16string_view section, std::u16string_view key, int value);

    // The file's text as it is now, read again unless its time and size show it unchanged since the
    // last look: many values read from one look cost one read of the file.
    const IniDocument& Document() const;
    // Puts the whole text in the file's place, so that many values changed in a copy of Document()
    // cost one write. False, the file as it was, when it cannot be written.
    bool Write(const IniDocument& document);

private:
    std::u16string fileName_;
    std::filesystem::path path_;
    mutable IniDocument document_;
    mutable bool fresh_ = false; // document_ holds the file as stamped below
    mutable std::filesystem::file_time_type stampTime_{};
    mutable std::uintmax_t stampSize_ = 0;
};

// Reads an integer the way the INI object does (see IniFile::ReadInteger); none for anything else.
std::optional<int> ParseIniInteger(std::u16string_view text);

} // namespace platform
