#include "app/tables/table_window_gis_export.h"

#include "app/gis/mif_layer.h"
#include "app/gis/shapefile_layer.h"
#include "app/gis/shapefile_projection.h"
#include "app/model/long_work.h"
#include "app/model/program_command.h"
#include "app/tables/table_window.h"

#include "platform/core/ascii_case.h"
#include "platform/core/utf.h"

#include <filesystem>

namespace table_window_gis_export_detail {

GisSystemTablePath systemTablePath = nullptr;
GisSystemQuestion systemQuestion = nullptr;

// The save dialog's entries of the two GIS formats.
constexpr int kMifEntry = 6;
constexpr int kShapefileEntry = 7;

std::filesystem::path PathOf(const std::u16string& text)
{
    return std::filesystem::path(platform::Utf16ToUtf8(text));
}

} // namespace table_window_gis_export_detail

void SetGisExportSystems(GisSystemTablePath table, GisSystemQuestion question)
{
    table_window_gis_export_detail::systemTablePath = table;
    table_window_gis_export_detail::systemQuestion = question;
}

std::vector<std::u16string> TFSig::GisFilesOf(int entry, const std::u16string& path)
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

std::u16string TFSig::GisSystemTable()
{
    using namespace table_window_gis_export_detail;
    if (!systemTablePath || !systemQuestion)
        return {};
    const std::u16string tablePath = systemTablePath();
    const std::optional<std::u16string> read = ReadMifSystemTable(PathOf(tablePath));
    if (!read)
        view_.ShowMessage(u"Fichier de systèmes de coordonnées '" + tablePath + u"' inconnu");
    return read.value_or(u"");
}

bool TFSig::ExportToGis(int entry, const std::u16string& path)
{
    using namespace table_window_gis_export_detail;
    std::vector<KxHandle> entities;
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row)
        if (const KxHandle entity = EntityOfRow(row))
            entities.push_back(entity);
    const std::u16string written = GisFilesOf(entry, path).front();
    const std::u16string current = cSIG::GetSystemName(Layer);
    // The work begins with the first object written, once the coordinate-system question is
    // answered (Escape there closes the question). A cancelled export writes nothing and tells
    // nothing: the user asked for it.
    std::unique_ptr<LongWork> work;
    const auto goesOn = [&](int done, int total) {
        if (!work)
            work = StartLongWork(u"Exportation de " + PathOf(written).filename().u16string());
        return work->Step(done, total);
    };
    if (entry == kMifEntry) {
        const MifExport outcome = ExportMifLayer(
            Layer, entities, written, GisSystemTable(), [&current] { return systemQuestion(current); }, goesOn);
        if (outcome.cancelled)
            return false;
        view_.ShowMessage(outcome.message.empty() ? u"Fichier " + written + u" enregistré" : outcome.message);
        return outcome.message.empty();
    }
    if (entry != kShapefileEntry)
        return false;
    const GisUserDialog silent{.askYesNo = [](const std::u16string&) { return false; },
                               .inform = [](const std::u16string&) {},
                               .progress = goesOn};
    const ShapefileExport outcome =
        ExportShapefile(Layer, entities, PathOf(written), silent, ShapefileProjection(GisSystemTable(), current));
    if (outcome.cancelled)
        return false;
    view_.ShowMessage(outcome.files.empty() ? u"Création de " + written + u" impossible"
                                            : ShapefileExportMessage(outcome));
    return !outcome.files.empty();
}
