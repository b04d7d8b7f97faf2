/*
 * Asks for the file to save a drawing in and settles its extension. The save table is turned into
 * a filter list with the proposed name's format in front, and after the dialog the same order
 * translates the chosen filter back into an extension. The caller's name and the remembered folder
 * change only on success.
 */
#include "dialogs/drawing_save_dialog.h"

#include "commands/save_dialog_hook.h"
#include "foundation/engine_settings.h"
#include "foundation/file_choice.h"
#include "foundation/file_filters.h"
#include "foundation/path_text.h"
#include "platform/core/ascii_case.h"

#include <algorithm>

namespace kx {

namespace drawing_save_dialog_detail {

// The result points into the table, so it is valid only while the table is unchanged. Null means
// no entry has this extension.
const FileFilter* FindEntry(const std::vector<FileFilter>& table, std::u16string_view extension)
{
    auto found = std::find_if(table.begin(), table.end(), [extension](const FileFilter& entry) {
        return platform::EqualsIgnoringAsciiCase(entry.extension, extension);
    });
    return found == table.end() ? nullptr : &*found;
}

// The name without its file name's extension: a dot in a folder name is no extension.
std::u16string WithoutExtension(std::u16string_view name)
{
    // With "plans.v2/house" start becomes 9 and the last dot is at 5, so the name stays whole.
    // "house.v2.abc" loses only ".abc".
    size_t start = name.size();
    while (start > 0 && !IsPathSeparator(name[start - 1]))
        --start;
    const size_t dot = name.rfind(u'.');
    return std::u16string(name.substr(0, dot != std::u16string_view::npos && dot >= start ? dot : name.size()));
}

const bool kSaveDialogRegistered = [] {
    KxDialogSlot<KxDrawingSaveDialog>::Register(ChooseDrawingSaveFile);
    return true;
}();

} // namespace drawing_save_dialog_detail

bool ChooseDrawingSaveFile(std::u16string& name, platform::Window* owner)
{
    using namespace drawing_save_dialog_detail;
    const std::vector<FileFilter>& table = DrawingFileFilters().save;
    // Must precede the use of table.front() below, which needs at least one entry.
    if (table.empty())
        return false;
    const FileFilter* proposed = FindEntry(table, GetFileExt(name));
    // With formats A, B, C and a proposed B the order is B, A, C. It must match the filter string
    // entry for entry, because the returned index counts in it.
    std::vector<const FileFilter*> order = {proposed ? proposed : &table.front()};
    for (const FileFilter& entry : table)
        if (&entry != order.front())
            order.push_back(&entry);
    std::u16string filter;
    for (const FileFilter* entry : order)
        filter += entry->filter;
    std::u16string fileName = WithoutExtension(name);
    std::u16string folder = CurrentSettings().lastFolder;
    int filterIndex = 1;
    if (!ChooseSaveFile(filter, folder, owner, u"", fileName, filterIndex))
        return false;
    CurrentSettings().lastFolder = folder;
    // filterIndex counts from 1, so index 3 of B, A, C means C; the clamp keeps a value outside
    // the list from reading past it. An extension the table doesn't know is kept and the chosen
    // one added behind it.
    if (!FindEntry(table, GetFileExt(fileName)))
        fileName += u"." + order[size_t(std::clamp(filterIndex, 1, int(order.size()))) - 1]->extension;
    name = fileName;
    return true;
}

} // namespace kx
