/*
 * Builds the open and save filter tables from the engine's own formats and the plug-in list.
 * BuildFileFilters empties and refills the FileFilterTables in the engine area, and
 * DrawingFileFilters hands out a reference to those tables rather than a copy. A plug-in enabled
 * later, or a change of language, therefore shows only after another build.
 */
#include "foundation/file_filters.h"

#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"
#include "foundation/plugin_list.h"

namespace kx {

namespace file_filters_detail {

void AddPluginFormats(std::vector<FileFilter>& table, int32_t type)
{
    for (const CVyObject* object = Plugins().Head(); object; object = object->Next()) {
        const auto& plugin = *static_cast<const KxPlugFileIO*>(object);
        if (!plugin.enabled || plugin.type != type)
            continue;
        for (int n = 0; n < plugin.CountExts(); ++n) {
            const std::u16string extension = plugin.GetExt(n);
            const std::u16string pattern = u"*." + extension;
            // An extension "abc" described as "Abc files" gives the text "Abc files
            // (*.abc)|*.abc|"; the closing bar lets several filters be joined end to end.
            table.push_back({extension, plugin.formatDescription + u"  (" + pattern + u")|" + pattern + u"|"});
        }
    }
}

} // namespace file_filters_detail

const FileFilterTables& DrawingFileFilters()
{
    return EngineArea<FileFilterTables>();
}

void BuildFileFilters(bool leaveOutNative)
{
    const FileFilter binary{u"kxd", std::u16string(GetLangText(u"DG_KXD_FILTER"))};
    const FileFilter text{u"kxt", std::u16string(GetLangText(u"DG_KXT_FILTER"))};
    FileFilterTables& tables = EngineArea<FileFilterTables>();
    tables = {};
    if (!leaveOutNative) {
        tables.open.push_back(binary);
        tables.save.push_back(binary);
        tables.save.push_back(text);
    }
    file_filters_detail::AddPluginFormats(tables.open, kPluginImport);
    file_filters_detail::AddPluginFormats(tables.save, kPluginExport);
}

} // namespace kx
