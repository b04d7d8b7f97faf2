#pragma once
// The program's own settings. Stands in for the registry keys a Windows program keeps its settings
// under: values by key path ("Software\\Veldra\\Options") and name, kept in the INI file
// "<configuration folder>/<application>/settings.ini" (see ConfigFolder), written at once.
#include "platform/core/ini_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
public:
    explicit SettingsStore(std::u16string_view application);
    // The file the values live in; empty when the user has no configuration folder.
    const std::u16string& FileName() const { return file_.FileName(); }

    std::u16string ReadString(std::u16string_view key, std::u16string_view name,
                              std::u16string_view defaultValue) const;
    int ReadInteger(std::u16string_view key, std::u16string_view name, int defaultValue) const;
    // Creates the application's folder when missing. False when the value cannot be stored.
    bool WriteString(std::u16string_view key, std::u16string_view name, std::u16string_view value);
    bool WriteInteger(std::u16string_view key, std::u16string_view name, int value);

private:
    bool PrepareFolder() const;

    std::u16string folder_;
    IniFile file_;
};

} // namespace platform
