#pragma once
// The engine's file and folder choosers over the platform's dialogs. Filters are the engine's
// "description|patterns|..." text; filter indexes count from 1; default extensions have no dot. Each
// answers true when the user confirms; on cancel it answers false and changes none of its in/out
// arguments.
#include <string>
#include <string_view>

namespace platform {
class Window;
}

namespace kx {

// Opens in folder with the first filter, asks before overwriting. On confirm fileName is the chosen
// path, folder its folder with the trailing separator, filterIndex the filter chosen.
bool ChooseSaveFile(std::u16string_view filter, std::u16string& folder, platform::Window* owner,
                    std::u16string_view defaultExtension, std::u16string& fileName, int& filterIndex);

// Opens in folder with filterIndex (the first filter when it is below 1); the file must exist. On
// confirm as ChooseSaveFile.
bool ChooseOpenFile(std::u16string& folder, platform::Window* owner, std::u16string_view filter,
                    std::u16string_view defaultExtension, std::u16string& fileName, int& filterIndex);

// Browses from the folder in path; on confirm path is the folder chosen.
bool BrowseFolderDialog(std::u16string& path, platform::Window* owner, std::u16string_view title);

} // namespace kx
