/*
 * Runs the platform's file and folder dialogs and copies a confirmed choice back into the caller's
 * variables. For files, Request packs the arguments, the platform shows the dialog, and TakeChoice
 * unpacks the result. The same variables supply the starting values and receive the answer, so a
 * caller that keeps them reopens where the user left off.
 */
#include "foundation/file_choice.h"

#include "foundation/path_text.h"
#include "platform/ui/file_dialog.h"

namespace kx {

namespace file_choice_detail {

platform::FileDialogRequest Request(platform::Window* owner, std::u16string_view filter, int filterIndex,
                                    std::u16string_view defaultExtension, const std::u16string& folder,
                                    const std::u16string& fileName)
{
    platform::FileDialogRequest request;
    request.owner = owner;
    request.filter = filter;
    // Filters count from 1, so 0 or a negative index becomes the first filter.
    request.filterIndex = filterIndex < 1 ? 1 : filterIndex;
    request.defaultExtension = defaultExtension;
    request.folder = folder;
    request.fileName = fileName;
    return request;
}

bool TakeChoice(const std::optional<platform::FileDialogResult>& result, std::u16string& folder,
                std::u16string& fileName, int& filterIndex)
{
    // An empty result means nothing was chosen; leaving before the first write keeps the three
    // arguments unchanged.
    if (!result)
        return false;
    fileName = result->path;
    folder = GetFileDir(result->path, true);
    filterIndex = result->filterIndex;
    return true;
}

} // namespace file_choice_detail

bool ChooseSaveFile(std::u16string_view filter, std::u16string& folder, platform::Window* owner,
                    std::u16string_view defaultExtension, std::u16string& fileName, int& filterIndex)
{
    using namespace file_choice_detail;
    // The filter is fixed at 1 here, so the incoming filterIndex is not read, only written on
    // confirmation.
    return TakeChoice(platform::ShowSaveFileDialog(Request(owner, filter, 1, defaultExtension, folder, fileName)),
                      folder, fileName, filterIndex);
}

bool ChooseOpenFile(std::u16string& folder, platform::Window* owner, std::u16string_view filter,
                    std::u16string_view defaultExtension, std::u16string& fileName, int& filterIndex)
{
    using namespace file_choice_detail;
    return TakeChoice(
        platform::ShowOpenFileDialog(Request(owner, filter, filterIndex, defaultExtension, folder, fileName)), folder,
        fileName, filterIndex);
}

bool BrowseFolderDialog(std::u16string& path, platform::Window* owner, std::u16string_view title)
{
    // path is both the starting folder and, after confirmation, the answer.
    const auto chosen = platform::BrowseForFolder(owner, title, path);
    if (!chosen)
        return false;
    path = *chosen;
    return true;
}

} // namespace kx
