/*
 * Passes reads and writes to one INI file whose path is fixed at construction. An empty folder
 * path stands for having no configuration folder: reads then give the default and writes fail,
 * with the file left alone. Only writes create the folder.
 */
#include "platform/core/settings_store.h"

#include "platform/core/native_path.h"
#include "platform/core/user_folders.h"

#include <filesystem>

namespace platform {

namespace settings_store_detail {

std::u16string ApplicationFolder(std::u16string_view application)
{
    std::u16string config = ConfigFolder();
    // An empty path stays empty: adding to it would give "/application", at the root of the disk.
    return config.empty() ? config : config + u"/" + std::u16string(application);
}

} // namespace settings_store_detail

// The order of the members matters: folder_ is declared first, so it is set when file_ is built
// from it.
SettingsStore::SettingsStore(std::u16string_view application)
    : folder_(settings_store_detail::ApplicationFolder(application)),
      file_(folder_.empty() ? std::u16string() : folder_ + u"/settings.ini")
{
}

std::u16string SettingsStore::ReadString(std::u16string_view key, std::u16string_view name,
                                         std::u16string_view defaultValue) const
{
    return folder_.empty() ? std::u16string(defaultValue) : file_.ReadString(key, name, defaultValue);
}

int SettingsStore::ReadInteger(std::u16string_view key, std::u16string_view name, int defaultValue) const
{
    return folder_.empty() ? defaultValue : file_.ReadInteger(key, name, defaultValue);
}

bool SettingsStore::WriteString(std::u16string_view key, std::u16string_view name, std::u16string_view value)
{
    return PrepareFolder() && file_.WriteString(key, name, value);
}

bool SettingsStore::WriteInteger(std::u16string_view key, std::u16string_view name, int value)
{
    return PrepareFolder() && file_.WriteInteger(key, name, value);
}

bool SettingsStore::PrepareFolder() const
{
    if (folder_.empty())
        return false;
    std::error_code error;
    // Makes missing parents too; a folder already there is no error, so each write can repeat
    // this.
    std::filesystem::create_directories(NativePath(folder_), error);
    return !error;
}

} // namespace platform
