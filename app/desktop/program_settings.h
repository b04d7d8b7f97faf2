#pragma once
// The program's one settings file, "Brevanne.ini" in the user's general folder, and the shared cloud
// folder kept in it (section "CLOUD", key "PATH"). Both are the whole run's: the settings file's
// folder is set once the user's folders are prepared, the cloud folder when the user chooses it.
#include "platform/ui/message.h"

#include <string>

// The folder that holds the settings file := the user's general folder; empty: none yet.
void SetSettingsFolder(std::u16string generalFolder);
// Before the settings file's folder is set (or while it is empty) there is no settings file: a read
// gives the default and a write is refused (false).
std::u16string ReadSetting(const std::u16string& section, const std::u16string& key,
                           const std::u16string& defaultValue);
bool WriteSetting(const std::u16string& section, const std::u16string& key, const std::u16string& value);
// The cloud folder of the run: empty until loaded from the settings or chosen.
const std::u16string& CloudFolder();
// The cloud folder := the one the settings hold.
void LoadCloudFolder();
// Lets the user choose the cloud folder, starting at the one the settings hold; a choice becomes the
// run's cloud folder and is kept in the settings.
void ChooseCloudFolder(platform::Window* owner);
