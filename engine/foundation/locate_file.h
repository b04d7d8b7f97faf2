#pragma once
// The engine's file search, used to find picture and linetype files whose stored path no longer
// holds them.
#include <string>
#include <string_view>

namespace kx {

// Where LocateFile found the file.
enum class FileFoundAt : int {
    Nowhere = -1,
    AsGiven = 0,
    CurrentFolder = 1,
    ProgramFolder = 2,
    ExtraFolder = 5,
    ProgramSubfolder = 6,
    SearchPath = 7, // a folder of the PATH variable
};

// Looks for the file at the path as given, then for its name in the current folder, the program's
// folder, the extra folder (when not empty), the program folder's sub-folders (in name order) and
// the folders of PATH, in that order. The full name found goes to `found` (emptied when nowhere).
FileFoundAt LocateFile(std::u16string_view path, std::u16string& found, std::u16string_view extraFolder = {});

} // namespace kx
