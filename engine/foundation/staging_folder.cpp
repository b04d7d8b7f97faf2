/*
 * Lets files be written in a temporary folder beside their target and moved into place together.
 * The constructor creates the folder, Commit renames its entries into the target folder, and the
 * destructor deletes whatever is left, so dropping the object without Commit abandons the write.
 */
#include "foundation/staging_folder.h"

#include "foundation/path_text.h"
#include "platform/core/file_system.h"
#include "platform/core/guid.h"
#include "platform/core/native_path.h"

#include <system_error>
#include <vector>

namespace kx {

namespace staging_folder_detail {

// Enough of a new identifier that two writes beside one file never meet.
constexpr size_t kUniqueSuffixLength = 8;

} // namespace staging_folder_detail

StagingFolder::StagingFolder(std::u16string_view target)
{
    const std::u16string folder = GetFileDir(target, true);
    const std::u16string name = GetFileTitle(target, true);
    // Lying beside the target keeps the later renames within one folder tree, normally one volume,
    // where no data has to be copied.
    const std::u16string staging = folder + u".~" + name + u"." +
        platform::GuidToText(platform::NewGuid()).substr(0, staging_folder_detail::kUniqueSuffixLength);
    targetFolder_ = platform::NativePath(folder.empty() ? u"." : folder);
    targetPath_ = staging + u"/" + name;
    // When creation fails staging_ stays empty, which makes Commit refuse and the destructor do
    // nothing.
    if (platform::CreateFolder(staging))
        staging_ = platform::NativePath(staging);
}

StagingFolder::~StagingFolder()
{
    if (staging_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(staging_, ignored);
}

bool StagingFolder::Commit()
{
    namespace fs = std::filesystem;
    if (staging_.empty())
        return false;
    std::error_code error;
    std::vector<fs::path> names;
    // The names are gathered first because renaming entries during the iteration could disturb it.
    for (const fs::directory_entry& entry : fs::directory_iterator(staging_, error))
        names.push_back(entry.path().filename());
    if (error || names.empty())
        return false;
    // A file cannot take a folder's place; checked first, so that a refusal moves nothing.
    for (const fs::path& name : names)
        if (fs::is_directory(fs::symlink_status(targetFolder_ / name, error)))
            return false;
    for (const fs::path& name : names) {
        fs::rename(staging_ / name, targetFolder_ / name, error);
        if (error)
            return false;
    }
    return true;
}

} // namespace kx
