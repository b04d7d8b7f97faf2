#include "app/desktop/program_settings.h"

#include "app/desktop/user_folders.h"

#include "platform/core/ini_file.h"
#include "platform/ui/file_dialog.h"

#include <optional>

namespace program_settings_detail {

// None until the user folders are prepared: the file belongs in the general folder, nowhere else.
std::optional<platform::IniFile> SettingsFile()
{
    if (GeneralFolder.empty())
        return std::nullopt;
    return platform::IniFile(GeneralFolder + u"/Brevanne.ini");
}

} // namespace program_settings_detail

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

void ChooseCloudFolder(platform::Window* owner)
{
    CloudFolder = ReadSetting(u"CLOUD", u"PATH", u"");
    if (const auto chosen =
            platform::BrowseForFolder(owner, u"Choix du répertoire partagé sur le Cloud", CloudFolder)) {
        CloudFolder = *chosen;
        WriteSetting(u"CLOUD", u"PATH", CloudFolder);
    }
}
