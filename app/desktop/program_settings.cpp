#include "app/desktop/program_settings.h"

#include "platform/core/ini_file.h"
#include "platform/ui/file_dialog.h"

#include <optional>

namespace program_settings_detail {

std::u16string settingsFolder;
std::u16string cloudFolder;

// None until the program's user folders are prepared: the file belongs in the general folder,
// nowhere else.
std::optional<platform::IniFile> SettingsFile()
{
    if (settingsFolder.empty())
        return std::nullopt;
    return platform::IniFile(settingsFolder + u"/Brevanne.ini");
}

} // namespace program_settings_detail

void SetSettingsFolder(std::u16string generalFolder)
{
    program_settings_detail::settingsFolder = std::move(generalFolder);
}

std::u16string ReadSetting(const std::u16string& section, const std::u16string& key, const std::u16string& defaultValue)
{
    const auto file = program_settings_detail::SettingsFile();
    return file ? file->ReadString(section, key, defaultValue) : defaultValue;
}

bool WriteSetting(const std::u16string& section, const std::u16string& key, const std::u16string& value)
{
    auto file = program_settings_detail::SettingsFile();
    return file && file->WriteString(section, key, value);
}

const std::u16string& CloudFolder()
{
    return program_settings_detail::cloudFolder;
}

void LoadCloudFolder()
{
    program_settings_detail::cloudFolder = ReadSetting(u"CLOUD", u"PATH", u"");
}

void ChooseCloudFolder(platform::Window* owner)
{
    std::u16string& cloud = program_settings_detail::cloudFolder;
    LoadCloudFolder();
    if (const auto chosen = platform::BrowseForFolder(owner, u"Choix du répertoire partagé sur le Cloud", cloud)) {
        cloud = *chosen;
        WriteSetting(u"CLOUD", u"PATH", cloud);
    }
}
