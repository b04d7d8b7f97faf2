/*
 * Keeps text settings in one INI file and lets the user choose the cloud folder stored there.
 */
#include "app/shell/program_settings.h"

#include "app/shell/user_folders.h"

#include "platform/core/ini_file.h"
#include "platform/ui/file_dialog.h"

namespace program_settings_detail {

// Made anew for each read or write, so the path follows GeneralFolder as it stands at that moment.
platform::IniFile SettingsFile()
{
    return platform::IniFile(GeneralFolder + u"/Brevanne.ini");
}

} // namespace program_settings_detail

std::u16string ReadSetting(const std::u16string& section, const std::u16string& key, const std::u16string& defaultValue)
{
    return program_settings_detail::SettingsFile().ReadString(section, key, defaultValue);
}

void WriteSetting(const std::u16string& section, const std::u16string& key, const std::u16string& value)
{
    program_settings_detail::SettingsFile().WriteString(section, key, value);
}

void ChooseCloudFolder(platform::Window* owner)
{
    // The stored path replaces the one in memory before the dialog opens, and it is what remains
    // when the user cancels.
    CloudFolder = ReadSetting(u"CLOUD", u"PATH", u"");
    if (const auto chosen =
            platform::BrowseForFolder(owner, u"Choix du répertoire partagé sur le Cloud", CloudFolder)) {
        CloudFolder = *chosen;
        WriteSetting(u"CLOUD", u"PATH", CloudFolder);
    }
}
