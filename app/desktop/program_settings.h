#pragma once
// The program's one settings file, "Brevanne.ini" in the user's general folder, and the shared cloud
// folder kept in it (section "CLOUD", key "PATH"). The program holds its general folder and its cloud
// folder and hands them here.
#include "platform/ui/message.h"

#include <string>

// Without a general folder (empty: the user's folders are not prepared yet) there is no settings file:
// a read gives the default and a write is refused (false).
std::u16string ReadSetting(const std::u16string& generalFolder, const std::u16string& section,
                           const std::u16string& key, const std::u16string& defaultValue);
bool WriteSetting(const std::u16string& generalFolder, const std::u16string& section, const std::u16string& key,
                  const std::u16string& value);
// The cloud folder the settings hold; empty when they hold none.
std::u16string SettingsCloudFolder(const std::u16string& generalFolder);
// Lets the user choose the cloud folder, starting at the one the settings hold, and keeps a choice in
// the settings. The folder chosen, or without a choice the one the settings hold.
std::u16string ChooseCloudFolder(platform::Window* owner, const std::u16string& generalFolder);
