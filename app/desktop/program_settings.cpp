/*
 * Reads and writes text settings in one ini file under the general folder. Each call opens its own
 * IniFile through SettingsFile, so no settings object is shared between calls, and the cloud
 * folder functions are built on the same read and write.
 */
#include "app/desktop/program_settings.h"

#include "platform/core/ini_file.h"
#include "platform/ui/file_dialog.h"

#include <optional>

namespace program_settings_detail {

// None until the program's user folders are prepared: the file belongs in the general folder,
// nowhere else.
std::optional<platform::IniFile> SettingsFile(const std::u16string& generalFolder)
{
    // Without this check an empty folder would give "/Brevanne.ini", a file at the root.
    if (generalFolder.empty())
        return std::nullopt;
    return platform::IniFile(generalFolder + u"/Brevanne.ini");
}

} // namespace program_settings_detail

std::u16string ReadSetting(const std::u16string& generalFolder, const std::u16string& section,
                           const std::u16string& key, const std::u16string& defaultValue)
{
    const auto file = program_settings_detail::SettingsFile(generalFolder);
    return file ? file->ReadString(section, key, defaultValue) : defaultValue;
}

bool WriteSetting(const std::u16string& generalFolder, const std::u16string& section, const std::u16string& key,
                  const std::u16string& value)
{
    auto file = program_settings_detail::SettingsFile(generalFolder);
    // The write is attempted only when there is a file; otherwise the answer is false at once.
    return file && file->WriteString(section, key, value);
}

std::u16string SettingsCloudFolder(const std::u16string& generalFolder)
{
    return ReadSetting(generalFolder, u"CLOUD", u"PATH", u"");
}

std::u16string ChooseCloudFolder(platform::Window* owner, const std::u16string& generalFolder)
{
    const std::u16string kept = SettingsCloudFolder(generalFolder);
    const auto chosen = platform::BrowseForFolder(owner, u"Choix du répertoire partagé sur le Cloud", kept);
    // A dismissed dialog gives no value, so the settings are left untouched and the earlier folder
    // is returned.
    if (!chosen)
        return kept;
    WriteSetting(generalFolder, u"CLOUD", u"PATH", *chosen);
    return *chosen;
}
