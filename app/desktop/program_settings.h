#pragma once
// The program's one settings file, "Brevanne.ini" in the general folder, and the shared cloud folder
// kept in it (section "CLOUD", key "PATH").
#include "platform/ui/message.h"

#include <string>

// Before the program's user folders are prepared (no program, or its general folder empty) there is
// no settings file: a read gives the default and a write is refused (false).
std::u16string ReadSetting(const std::u16string& section, const std::u16string& key,
                           const std::u16string& defaultValue);
bool WriteSetting(const std::u16string& section, const std::u16string& key, const std::u16string& value);
// Lets the user choose the cloud folder, starting at the one the settings hold; a choice is kept in
// the program's cloudFolder and in the settings.
void ChooseCloudFolder(platform::Window* owner);
