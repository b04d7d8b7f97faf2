/*
 * Asks for a file name and format, then exports a grid or hands the writing to the window that
 * owns it. The chosen entry fixes the extension, the list of files to be written and the writer.
 * The result carries an outcome and a path, which GridSaveMessage turns into the text for the
 * user.
 */
#include "app/tables/grid_save_dialog.h"

#include "platform/core/file_system.h"
#include "platform/core/message_box.h"
#include "platform/ui/file_dialog.h"

#include <algorithm>

GridSaveResult SaveGridThroughDialog(const platform::forms::StringGrid& grid, const GridSaveRequest& request)
{
    platform::FileDialogRequest dialog;
    dialog.owner = request.owner;
    dialog.title = request.title;
    dialog.filter = request.filter;
    dialog.folder = request.folder;
    const auto chosen = platform::ShowSaveFileDialog(dialog);
    // Entries count from 1, so with two entries an index of 3 is turned away, like a cancelled
    // dialog, with an empty path.
    if (!chosen || chosen->filterIndex < 1 || chosen->filterIndex > static_cast<int>(request.entries.size()))
        return {};
    const int index = chosen->filterIndex;
    const GridSaveEntry& entry = request.entries[index - 1];
    // The entry's extension, in lower case, replaces another typed: the file holds what it says.
    const std::u16string path = platform::WithEntryExtension(chosen->path, entry.extension);
    // ownFiles must answer at least one file, because the first is read just below.
    const std::vector<std::u16string> written =
        entry.format || !request.ownFiles ? std::vector<std::u16string>{path} : request.ownFiles(index, path);
    // A name typed as plan.txt may become plan.html, which the dialog did not ask about; the
    // question is then put here.
    const bool replaces = written.front() != chosen->path &&
        std::any_of(written.begin(), written.end(), [](const std::u16string& file) { return platform::FileExists(file); });
    if (replaces && platform::ShowMessageBox({request.owner, u"Fichier existant, On remplace?", u"",
                                              platform::MessageIcon::Question, platform::MessageButtons::YesNo}) !=
                        platform::MessageAnswer::Yes)
        return {GridSaveOutcome::NotSaved, path};
    // writeOwn returns nothing, so WrittenByOwner says who did the writing and not whether it
    // succeeded.
    if (!entry.format) {
        if (!request.writeOwn)
            return {GridSaveOutcome::NotSaved, path};
        request.writeOwn(index, path);
        return {GridSaveOutcome::WrittenByOwner, path};
    }
    const std::u16string title = *entry.format == platform::forms::GridFileFormat::Html ? request.htmlTitle : u"";
    if (!platform::forms::ExportGrid(grid, *entry.format, path, title))
        return {GridSaveOutcome::Failed, path};
    return {GridSaveOutcome::Saved, path};
}

std::u16string GridSaveMessage(const GridSaveResult& saved)
{
    switch (saved.outcome) {
    case GridSaveOutcome::Saved:
        return u"Fichier " + saved.path + u" enregistré";
    case GridSaveOutcome::Failed:
        return u"Création de " + saved.path + u" impossible";
    default:
        return {};
    }
}
