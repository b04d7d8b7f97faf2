/*
 * Runs one KML export from the first checks to the closing dialog. The checks on selection, ticked
 * rows and coordinate system come before the user is asked for a title and a file name. The
 * document then builds up in one cGKML writer, styles first and folders after, while coordinates
 * convert as placemarks are added. Nothing reaches the disk until WriteFolders has succeeded, so a
 * cancelled or failed conversion leaves no new file. A KMZ is packed afterwards from the KML file
 * just saved.
 */
#include "app/kml/kml_export_run.h"

#include "app/commands/program_command.h"
#include "app/desktop/info_message.h"
#include "app/desktop/long_work.h"
#include "app/desktop/zip_single_file.h"
#include "app/gis/coordinate_converter.h"
#include "app/gis/export_losses.h"
#include "app/kml/kml_colouring.h"
#include "app/kml/kml_export_dialogs.h"
#include "app/kml/kml_placemark_texts.h"
#include "app/kml/kml_writer.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/selection_set.h"
#include "app/model/table_cursor.h"
#include "app/reports/html_report.h"
#include "app/takeoff/takeoff_row.h"
#include "platform/core/native_path.h"
#include "platform/core/number_text.h"
#include "platform/ui/file_dialog.h"

namespace kml_export_run_detail {

// Filter entries count from 1 in the order of request.filter, so this must stay the position of
// the KMZ entry there.
constexpr int kKmzFilter = 2;
// Compared with GetGeomClass, so the numbers must stay equal to the ones it returns.
enum GeometryClass { kSurfaceClass = 1, kLineClass, kPointClass, kTextClass };
// Compared with EntityTypeOf. Unnumbered entries count on from the one above, so the arc is 104,
// the block reference 105 and the text 110; an entry inserted between them would shift those that
// follow it up to the next explicit number.
enum ExportedKind {
    kExportedLine = 101,
    kExportedPolyline,
    kExportedCircle,
    kExportedArc,
    kExportedBlockReference,
    kExportedPoint = 107,
    kExportedEllipse = 109,
    kExportedText,
    kExportedRectangle = 118,
};

// The last extension is replaced, not added to: "plan.kmz" gives "plan.kml", and "plan.v2" also
// gives "plan.kml" because ".v2" counts as an extension.
std::u16string WithExtension(const std::u16string& file, const char* extension)
{
    return platform::PathText(platform::NativePath(file).replace_extension(extension));
}

// Cuts at the last slash of either kind and drops it, so "C:\plans\a.dwg" gives "C:\plans". A name
// without a folder gives an empty text.
std::u16string FolderOf(const std::u16string& file)
{
    const size_t cut = file.find_last_of(u"/\\");
    return cut == std::u16string::npos ? std::u16string() : file.substr(0, cut);
}

// A row's layer is shown in the drawing; a take-off not grouped by layer has none to hide.
bool LayerShown(const cUnMetre& row)
{
    return !row.layer || cTable::AttachLayer(row.layer).IsVisible();
}

// The style of row r and one per entry of its colouring.
void WriteRowStyles(cGKML& writer, const KmlExportSource& source, int r, const cUnMetre& row)
{
    // The row number leads the id so that two rows on the same layer keep separate styles: rows 3
    // and 4 on layer MUR give "3MUR" and "4MUR".
    const std::u16string id = platform::FormatInteger(r) + row.GetLayerName();
    // The suffix of the row's colouring entry n, counted from 1. An empty key marks the end of the
    // entries and stops the loops below.
    const auto key = [&](int n) { return GetSubStyleKey(&row, n); };
    switch (row.GetGeomClass()) {
    case kSurfaceClass:
    case kLineClass:
        // The casts here and below drop the fraction of a width, so 2.7 is written as 2.
        writer.AddLineStyle(id, row.lineColour, 100, static_cast<int>(row.lineWidth), row.fillColour, row.fillOpacity);
        for (int n = 1; !key(n).empty(); ++n)
            writer.AddLineStyle(id + key(n), GetSubStyleLineColour(&row, n), 100,
                                static_cast<int>(GetSubStyleWidth(&row, n)), GetSubStyleFillColour(&row, n),
                                GetSubStyleOpacity(&row, n));
        break;
    case kPointClass:
        // Every placemark names its style: a row without an icon of its own gets the viewers' own.
        writer.AddIconStyle(
            id, source.StyleRowIconCell(r).empty() ? std::u16string() : source.IconReferenceFolder() + row.icon);
        for (int n = 1; !key(n).empty(); ++n)
            writer.AddIconStyle(id + key(n), source.IconReferenceFolder() + GetSubStyleIcon(&row, n));
        break;
    case kTextClass:
        // Texts take their colour from the row's line colour; fill, width and icon play no part
        // for this class.
        writer.AddLabelStyle(id, row.lineColour, 1.0);
        for (int n = 1; !key(n).empty(); ++n)
            writer.AddLabelStyle(id + key(n), GetSubStyleLineColour(&row, n), 1.0);
        break;
    default:
        break;
    }
}

// Picks the writer's method from the entity type; lines, circles, arcs, ellipses and rectangles go
// the same way as polylines. Other types answer kNotWritten, which WriteFolders passes over, so an
// unsupported object is left out without stopping the run.
int WritePlacemark(cGKML& writer, KxHandle entity, const std::u16string& label, const std::u16string& description,
                   const cUnMetre& row, int r)
{
    switch (EntityTypeOf(entity)) {
    case kExportedLine:
    case kExportedPolyline:
    case kExportedCircle:
    case kExportedArc:
    case kExportedEllipse:
    case kExportedRectangle:
        return writer.AddPolyline(entity, label, description, row.visible, &row, r);
    case kExportedBlockReference:
        return writer.AddBlockRef(entity, label, description, row.visible, &row, r);
    case kExportedPoint:
        return writer.AddPoint(entity, label, description, row.visible, &row, r);
    case kExportedText:
        return writer.AddText(entity, label, description, row.visible, &row, r);
    default:
        return cGKML::kNotWritten;
    }
}

// The folders of the transferred rows; false, with the failure said, when an object's coordinates
// do not convert or when the user cancels the transfer through its progress (no file is written yet).
bool WriteFolders(cGKML& writer, KmlExportSource& source, bool selectionOnly)
{
    // Held for the whole function, so the long work ends by itself on each of the return paths.
    const std::unique_ptr<LongWork> work = source.StartLongWork(u"Transfert KML");
    const KxHandle view = PropHandle(source.View().Window(), kxPropWindowView);
    for (int r = 1; r <= source.StyleRowCount(); ++r) {
        const cUnMetre* row = source.StyleRowTakeoff(r);
        // Same layer test as for the styles in RunKmlExport: a row with a hidden layer gets
        // neither styles nor folder.
        if (!row || !row->transfer || !LayerShown(*row))
            continue;
        source.ShowStatus(u"Transfert : " + row->folderName);
        writer.BeginFolder(row->folderName, u"");
        const cSelect& entities = row->Entities();
        for (int j = 0; j < entities.Count(); ++j) {
            source.ShowProgress(true, j, entities.Count());
            // Leaving here, or on a failed conversion, keeps the current folder open in the
            // writer. That document must not be saved, and RunKmlExport returns before EndDocument
            // in both cases.
            if (!work->Step(j, entities.Count())) {
                source.ShowStatus(u"Transfert annulé");
                return false;
            }
            const KxHandle entity = entities.Get(j);
            // Tested after the progress step, so the bar and the cancel check also advance over
            // entities that are passed over. The folder has been begun by then, which is why a row
            // without selected objects still has one.
            if (selectionOnly && !cEnt(entity).IsSelected())
                continue;
            const std::u16string label = BuildLabel(*row, entity, view);
            const std::u16string description = BuildDescription(*row, entity, view);
            // Only a failed conversion ends the run; the other results, kNotWritten among them,
            // let the loop go on.
            if (WritePlacemark(writer, entity, label, description, *row, r) == cGKML::kConversionFailed) {
                ShowInfoMessage(u"Les coordonnées de l'objet " + platform::FormatInteger(cEnt(entity).GetId()) + u" (" +
                                    row->folderName + u") ne se convertissent pas en WGS84 depuis " +
                                    source.Converter().GetSourceName() + u" : aucun fichier n'est écrit",
                                u"");
                return false;
            }
        }
        writer.EndFolder();
    }
    return true;
}

// The selection the window was shown with becomes the drawing's selection again.
void SelectShownSelection(KmlExportSource& source)
{
    CommandView& view = source.View();
    // WriteFolders reads the selected state of the entities themselves, so whatever was selected
    // since the window was shown has to be cleared first or it would be exported too.
    EngineApi::kxWndExeCommand(view.Window(), kxCmdClearSelection, 0);
    view.Redraw();
    const cSelect& shown = source.ShownSelection();
    // Built on the block of the shown selection, or on the view's first block when that selection
    // has none.
    cSelect again(shown.GetBlock() ? shown.GetBlock() : view.FirstBlock());
    for (int i = 0; i < shown.Count(); ++i)
        again.Append(shown.Get(i));
    again.SelectInBlock(true);
}

} // namespace kml_export_run_detail

using namespace kml_export_run_detail;

bool RunKmlExport(KmlExportSource& source, bool selectionOnly)
{
    if (selectionOnly) {
        // Tested before SelectShownSelection, so that with nothing to export the drawing's present
        // selection stays as it is.
        if (source.ShownSelection().Count() == 0) {
            ShowInfoMessage(u"Aucune sélection", u"");
            return false;
        }
        SelectShownSelection(source);
    }
    // Looks for one row marked for transfer and stops there. Layer visibility is not considered
    // here but later, when styles and folders are written.
    bool ticked = false;
    for (int r = 1; r <= source.StyleRowCount() && !ticked; ++r)
        if (const cUnMetre* row = source.StyleRowTakeoff(r))
            ticked = row->transfer;
    if (!ticked) {
        ShowInfoMessage(u"Aucune ligne n'est cochée pour le transfert", u"");
        return false;
    }
    const std::u16string system = source.SourceSystemText();
    if (system.empty()) {
        ShowInfoMessage(u"Sélectionnez le système de coordonnées du plan", u"");
        return false;
    }
    std::u16string title, description;
    if (!AskDocumentTitle(source.OwnerWindow(), title, description))
        return false;

    platform::FileDialogRequest request;
    request.owner = source.OwnerWindow();
    request.title = u"Transfert au Format KML ou KMZ";
    request.filter = u"Fichiers KML (*.KML)|*.KML|Fichier compressé (*.KMZ)|*.KMZ";
    request.filterIndex = kKmzFilter;
    // The dialog opens in the drawing's own folder; a drawing name without a path gives an empty
    // folder text.
    request.folder = FolderOf(PropText(source.View().Drawing(), kxPropDrawingFileName));
    request.overwritePrompt = true;
    // The chosen entry's extension replaces the typed one, and the dialog asks about the name so written.
    request.nameWritten = [](const std::u16string& typed, int filterIndex) {
        return WithExtension(typed, filterIndex == kKmzFilter ? ".kmz" : ".kml");
    };
    const auto chosen = platform::ShowSaveFileDialog(request);
    if (!chosen)
        return false;
    ProcessMessages();
    // An archive is packed from a KML file of its name beside it.
    const bool packed = chosen->filterIndex == kKmzFilter;
    // Keeps the chosen path, since currentFile takes the ".kml" extension even for an archive:
    // with "plan.kmz" chosen, the document is saved as "plan.kml" and then packed into "plan.kmz".
    const std::u16string named = chosen->path;
    std::u16string currentFile = WithExtension(chosen->path, ".kml");

    cGKML writer;
    writer.BeginDocument(title, description);
    GeoConversion::CConversion& converter = source.Converter();
    // Both systems must be set before WriteFolders, because coordinates are converted while the
    // placemarks are added.
    converter.SetSource(system);
    converter.SetDestination(u"WGS84");
    writer.SetConverter(&converter);
    source.ShowProgress(true, 0, 0);
    // A transferred row's placemarks refer to its styles, ticked or not.
    for (int r = 1; r <= source.StyleRowCount(); ++r)
        if (const cUnMetre* row = source.StyleRowTakeoff(r);
            row && (source.StyleRowChecked(r) || row->transfer) && LayerShown(*row))
            WriteRowStyles(writer, source, r, *row);
    const bool converted = WriteFolders(writer, source, selectionOnly);
    // Hidden before the result is tested, so a cancelled or failed transfer does not leave the bar
    // on screen.
    source.ShowProgress(false, 0, 0);
    if (!converted)
        return false;
    writer.EndDocument();
    if (!writer.SaveToFile(currentFile)) {
        ShowInfoMessage(u"Le fichier " + currentFile + u" ne peut pas être écrit", u"");
        return false;
    }
    // Set only after a successful save, so a failed one leaves the window's previous file name in
    // place.
    source.SetCurrentFile(currentFile);

    if (packed) {
        source.ShowStatus(u"Compression  du fichier  : " + currentFile + u" en KMZ");
        // Readers of KMZ archives look for an entry ending in ".kml", in that case, which the KML
        // file's name has. A failed packing has said why; the KML file stays the one written.
        if (!ZipSingleFile(currentFile, named, PathFileName(currentFile)))
            return false;
        // From here on the archive is the result: the window, the note on arcs and the closing
        // dialog all name the KMZ.
        currentFile = named;
        source.SetCurrentFile(currentFile);
    }
    if (writer.WroteArcsAsChords())
        ShowInfoMessage(u"Fichier " + currentFile + u" : " + kArcsAsChordsNote, u"");
    ShowEndOfTransfer(source, currentFile);
    return true;
}
