#include "app/tables/table_window_gis_export.h"

#include "app/desktop/long_work.h"
#include "app/gis/layer_source_system.h"
#include "app/gis/mif_layer.h"
#include "app/gis/shapefile_layer.h"
#include "app/gis/shapefile_projection.h"
#include "app/model/table_cursor.h"
#include "app/tables/attribute_table.h"
#include "app/tables/table_window_services.h"

#include "platform/core/ascii_case.h"
#include "platform/core/utf.h"

#include <filesystem>

namespace table_window_gis_export_detail {

// The save dialog's entries of the two GIS formats.
constexpr int kMifEntry = 6;
constexpr int kShapefileEntry = 7;

std::filesystem::path PathOf(const std::u16string& text)
{
    return std::filesystem::path(platform::Utf16ToUtf8(text));
}

// The installed MIF coordinate-system table; empty (the user told) when it cannot be read, and
// without the table windows' services or a table they name.
std::u16string GisSystemTable(const TableWindowServices* services,
                              const std::function<void(const std::u16string&)>& tell)
{
    const std::u16string tablePath = services ? services->GisSystemTablePath() : u"";
    if (tablePath.empty())
        return {};
    const std::optional<std::u16string> read = ReadMifSystemTable(PathOf(tablePath));
    if (!read)
        tell(u"Fichier de systèmes de coordonnées '" + tablePath + u"' inconnu");
    return read.value_or(u"");
}

} // namespace table_window_gis_export_detail

std::vector<std::u16string> GisFilesOf(int entry, const std::u16string& path)
{
    using namespace table_window_gis_export_detail;
    std::filesystem::path first = PathOf(path);
    if (entry == kMifEntry) {
        // A .mif named in any case keeps its name; another extension gives way to the format's.
        if (!platform::EqualsIgnoringAsciiCase(first.extension().u16string(), u".mif"))
            first.replace_extension(".MIF");
        return {first.u16string(), MidPathOf(first).u16string()};
    }
    // The shapefile's writer names its three files with lower-case extensions.
    std::vector<std::u16string> files;
    for (const char* extension : {".shp", ".shx", ".dbf"})
        files.push_back(first.replace_extension(extension).u16string());
    return files;
}

bool ExportTableToGis(TableWindowServices* services, KxHandle layer, const std::vector<KxHandle>& entities, int entry,
                      const std::u16string& path, const std::function<void(const std::u16string&)>& tell)
{
    using namespace table_window_gis_export_detail;
    const std::u16string written = GisFilesOf(entry, path).front();
    // The work begins with the first object written, once the coordinate-system question is
    // answered (Escape there closes the question). A cancelled export writes nothing and tells
    // nothing: the user asked for it.
    std::unique_ptr<LongWork> work;
    const auto goesOn = [&](int done, int total) {
        if (!work)
            work = TableLongWork(services, u"Exportation de " + PathOf(written).filename().u16string());
        return work->Step(done, total);
    };
    // The save dialog has asked about the files it replaces: the exports ask nothing more than the
    // coordinate system.
    GisUserDialog user{.askYesNo = [](const std::u16string&) { return false; },
                       .inform = [](const std::u16string&) {},
                       .progress = goesOn};
    if (services)
        user.chooseSystem = [services](const std::u16string& layerItem) { return services->AskGisSystem(layerItem); };
    if (entry == kMifEntry) {
        const MifExport outcome =
            ExportMifLayer(layer, entities, PathOf(written), user, GisSystemTable(services, tell));
        if (outcome.cancelled)
            return false;
        tell(!outcome.message.empty()
                 ? outcome.message
                 : u"Fichier " + written + u" enregistré" + (outcome.note.empty() ? u"" : u" ; " + outcome.note));
        return outcome.message.empty();
    }
    if (entry != kShapefileEntry)
        return false;
    // The ".prj" the layer came with is written back as it was; a system named otherwise is the table's,
    // and a MIF clause the table does not name is converted when it can be.
    const SourceSystem source = GetLayerSourceSystem(cTable::AttachLayer(layer));
    const std::u16string systemName = cSIG::GetSystemName(layer);
    const std::string projection = !source.prj.empty() ? source.prj
        : systemName.empty()                           ? ShapefileProjectionOfClause(source.coordSys)
                             : ShapefileProjection(GisSystemTable(services, tell), systemName);
    const ShapefileExport outcome = ExportShapefile(layer, entities, PathOf(written), user, projection);
    if (outcome.cancelled)
        return false;
    if (outcome.files.empty()) {
        tell(u"Création de " + written + u" impossible");
        return false;
    }
    // A system the shapefile cannot say is told rather than replaced by another.
    const bool systemLeftOut = projection.empty() && !source.coordSys.empty();
    tell(ShapefileExportMessage(outcome) +
         (systemLeftOut ? u" ; système de coordonnées du fichier importé sans équivalent .prj : aucun .prj écrit"
                        : u""));
    return true;
}
