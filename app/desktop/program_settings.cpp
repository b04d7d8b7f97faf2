#include "app/desktop/program_settings.h"

#include "app/model/program_context.h"

#include "platform/core/ini_file.h"
#include "platform/ui/file_dialog.h"

#include <optional>

namespace program_settings_detail {

// None until the program's user folders are prepared: the file belongs in the general folder,
// nowhere else.
std::optional<platform::IniFile> SettingsFile()
{
    const ProgramContext* program = FindProgram();
    if (!program || program->generalFolder.empty())
        return std::nullopt;
    return platform::IniFile(program->generalFolder + u"/Brevanne.ini");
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
    std::u16string& cloud = Program().cloudFolder;
    cloud = ReadSetting(u"CLOUD", u"PATH", u"");
    if (const auto chosen = platform::BrowseForFolder(owner, u"Choix du répertoire partagé sur le Cloud", cloud)) {
        cloud = *chosen;
        WriteSetting(u"CLOUD", u"PATH", cloud);
    }
}
