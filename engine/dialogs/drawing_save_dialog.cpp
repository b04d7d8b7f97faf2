#include "dialogs/drawing_save_dialog.h"

#include "commands/save_dialog_hook.h"
#include "foundation/file_choice.h"
#include "foundation/path_text.h"
#include "foundation/plugin_list.h"
#include "platform/core/ascii_case.h"

#include <algorithm>

namespace kx {

namespace drawing_save_dialog_detail {

const FileFilterEntry* FindEntry(const std::vector<FileFilterEntry>& table, std::u16string_view extension)
{
    auto found = std::find_if(table.begin(), table.end(), [extension](const FileFilterEntry& entry) {
        return platform::EqualsIgnoringAsciiCase(entry.extension, extension);
    });
    return found == table.end() ? nullptr : &*found;
}

// The name without its file name's extension: a dot in a folder name is no extension.
std::u16string WithoutExtension(std::u16string_view name)
{
    size_t start = name.size();
    while (start > 0 && !IsPathSeparator(name[start - 1]))
        --start;
    const size_t dot = name.rfind(u'.');
    return std::u16string(name.substr(0, dot != std::u16string_view::npos && dot >= start ? dot : name.size()));
}

const bool kSaveDialogRegistered = [] {
    RegisterDrawingSaveChooser(ChooseDrawingSaveFile);
    return true;
}();

} // namespace drawing_save_dialog_detail

std::vector<FileFilterEntry> DrawingSaveFilters()
{
    std::vector<FileFilterEntry> table = {{u"kxd", u"Kadrix drawing  (*.kxd)|*.kxd|"},
                                          {u"kxt", u"Kadrix drawing (text mode)  (*.kxt)|*.kxt|"}};
    for (CVyObject* object = Plugins().Head(); object; object = object->Next()) {
        const auto* plugin = static_cast<const KxPlugFileIO*>(object);
        if (!plugin->enabled || plugin->type != kPluginExport)
            continue;
        for (int n = 0; n < plugin->CountExts(); ++n) {
            const std::u16string extension = plugin->GetExt(n);
            const std::u16string pattern = u"*." + extension;
            table.push_back({extension, plugin->formatDescription + u"  (" + pattern + u")|" + pattern + u"|"});
        }
    }
    return table;
}

bool ChooseDrawingSaveFile(std::u16string& name, platform::Window* owner)
{
    using namespace drawing_save_dialog_detail;
    const std::vector<FileFilterEntry> table = DrawingSaveFilters();
    const FileFilterEntry* proposed = FindEntry(table, GetFileExt(name));
    std::vector<const FileFilterEntry*> order = {proposed ? proposed : &table.front()};
    for (const FileFilterEntry& entry : table)
        if (&entry != order.front())
            order.push_back(&entry);
    std::u16string filter;
    for (const FileFilterEntry* entry : order)
        filter += entry->filter;
    std::u16string fileName = WithoutExtension(name);
    std::u16string folder;
    int filterIndex = 1;
    if (!ChooseSaveFile(filter, folder, owner, u"", fileName, filterIndex))
        return false;
    if (!FindEntry(table, GetFileExt(fileName)))
        fileName += u"." + order[size_t(std::clamp(filterIndex, 1, int(order.size()))) - 1]->extension;
    name = fileName;
    return true;
}

} // namespace kx
