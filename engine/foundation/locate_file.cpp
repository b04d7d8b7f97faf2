/*
 * Finds a file whose stored path may be out of date by trying a fixed series of places and
 * stopping at the first that holds it. The path is tried whole first; after that only its file
 * name is kept and joined to one folder after another. FoundIn is the probe shared by the folder,
 * sub-folder and PATH steps, and it writes the result only on success, so a failed step leaves
 * nothing behind for the next.
 */
#include "foundation/locate_file.h"

#include "foundation/path_text.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/file_system.h"
#include "platform/core/native_path.h"
#include "platform/core/utf.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kx {

namespace locate_file_detail {

bool FoundIn(std::u16string_view folder, std::u16string_view name, std::u16string& found)
{
    // An empty folder would join to "/name" and probe the root directory. This test also makes an
    // omitted extra folder a plain miss.
    if (folder.empty())
        return false;
    std::u16string candidate = JoinFolderAndName(folder, name);
    if (!platform::FileExists(candidate))
        return false;
    found = std::move(candidate);
    return true;
}

bool FoundInSubfolder(std::u16string_view folder, std::u16string_view name, std::u16string& found)
{
    // Goes one level deep: the wildcard lists the folder's own entries, and those that are not
    // directories are passed over.
    for (const platform::FileEntry& entry : platform::FindFiles(JoinFolderAndName(folder, u"*"))) {
        if ((entry.attributes & platform::kAttributeDirectory) &&
            FoundIn(JoinFolderAndName(folder, entry.name), name, found))
            return true;
    }
    return false;
}

bool FoundOnSearchPath(std::u16string_view name, std::u16string& found)
{
    const char* variable = std::getenv("PATH");
    if (!variable)
        return false;
    const std::u16string text = platform::Utf8ToUtf16(variable);
    for (std::u16string_view rest = text; !rest.empty();) {
        // For "/usr/bin:/opt" the first turn probes "/usr/bin". The last piece has no colon, and
        // npos as the length then takes all that is left.
        const size_t colon = rest.find(u':');
        if (FoundIn(rest.substr(0, colon), name, found))
            return true;
        rest.remove_prefix(colon == std::u16string_view::npos ? rest.size() : colon + 1);
    }
    return false;
}

} // namespace locate_file_detail

FileFoundAt LocateFile(std::u16string_view path, std::u16string& found, std::u16string_view extraFolder)
{
    using namespace locate_file_detail;
    found.clear();
    if (path.empty())
        return FileFoundAt::Nowhere;
    if (platform::FileExists(path)) {
        found = path;
        return FileFoundAt::AsGiven;
    }
    const std::u16string name = GetFileTitle(path, true);
    // With an error code the call does not throw; on failure it gives an empty path, and the
    // search goes on with the next folder.
    std::error_code error;
    const std::u16string current = platform::PathText(std::filesystem::current_path(error));
    const std::u16string program = platform::ProgramFolder();
    if (FoundIn(current, name, found))
        return FileFoundAt::CurrentFolder;
    if (FoundIn(program, name, found))
        return FileFoundAt::ProgramFolder;
    if (FoundIn(extraFolder, name, found))
        return FileFoundAt::ExtraFolder;
    if (!program.empty() && FoundInSubfolder(program, name, found))
        return FileFoundAt::ProgramSubfolder;
    if (FoundOnSearchPath(name, found))
        return FileFoundAt::SearchPath;
    return FileFoundAt::Nowhere;
}

} // namespace kx
