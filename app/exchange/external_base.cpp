/*
 * Brings MIF and Shapefile data into a drawing as layers. OpenExternalBase gets the paths from a
 * file dialog and hands them to ImportExternalBases, which picks the importer by extension, runs
 * each file as its own BulkWork and opens a table window on the resulting layer. The importers
 * reach the user through the callbacks ProgramBoxes builds. A cancelled file ends the run, while
 * one that fails otherwise is passed over.
 */
#include "app/exchange/external_base.h"

#include "app/desktop/drawing_folder.h"
#include "app/desktop/tools.h"
#include "app/desktop/user_folders.h"
#include "app/gis/mif_layer.h"
#include "app/gis/shapefile_layer.h"
#include "app/layer_panel/layer_manager.h"
#include "app/view/bulk_work.h"
#include "app/view/open_drawings.h"

#include "platform/core/ascii_case.h"
#include "platform/core/native_path.h"
#include "platform/ui/file_dialog.h"

#include <filesystem>

namespace external_base_detail {

// The extension is compared with its dot and without regard to case, so "roads.mif" matches
// ".MIF".
bool HasExtension(const std::filesystem::path& path, std::u16string_view extension)
{
    return platform::EqualsIgnoringAsciiCase(platform::PathText(path.extension()), extension);
}

// The installed coordinate-system table; empty, and the user told, when it cannot be read.
std::u16string InstalledSystems(const std::u16string& generalFolder)
{
    const std::u16string tablePath = MifSystemTablePath(generalFolder);
    const std::optional<std::u16string> systems = ReadMifSystemTable(platform::NativePath(tablePath));
    if (!systems)
        ShowInfoMessage(u"Fichier de systèmes de coordonnées '" + tablePath + u"' inconnu", u"");
    // An unreadable table does not stop the import: the importer is still called, with an empty
    // text.
    return systems.value_or(u"");
}

// The program's boxes, and the progress of the file's bulk work.
GisUserDialog ProgramBoxes(BulkWork& work)
{
    // AskYesNo gives 2 for No, which would count as true if converted to bool, hence the
    // comparison with 1.
    return {.askYesNo = [](const std::u16string& question) { return AskYesNo(question) == 1; },
            .inform = [](const std::u16string& text) { ShowInfoMessage(text, u""); },
            .progress = [&work](int done, int total) { return work.Step(done, total); }};
}

} // namespace external_base_detail

using namespace external_base_detail;

KxHandle ImportExternalBases(RunningBulkWork& running, platform::Window* owner, CommandView& view, KxHandle drawing,
                             const std::vector<std::filesystem::path>& paths, LayerTableWindows& windows,
                             TTFLayer* panel, const std::u16string& generalFolder)
{
    KxHandle last = nullptr;
    bool cancelled = false;
    for (const std::filesystem::path& path : paths) {
        const bool mif = HasExtension(path, u".MIF");
        if (!mif && !HasExtension(path, u".SHP"))
            continue;
        BulkWork work(running, owner, u"Importation de " + platform::PathText(path.filename()));
        // Cancelled while the views show the new layer, the import takes it back all the same.
        work.TakesBackItsRegenerations();
        // Its progress callback refers to work, so it must not be kept beyond this pass of the
        // loop.
        const GisUserDialog user = ProgramBoxes(work);
        const KxHandle layer = mif ? ImportMifLayer(drawing, path, user, InstalledSystems(generalFolder))
                                   : ImportShapefileAsLayer(drawing, path, user, InstalledSystems(generalFolder));
        // A null layer can mean a cancelled import or a failed one; the work's own flag tells them
        // apart. Layers from earlier files stay in either case.
        if (!layer && work.Cancelled()) {
            view.SetStatusText(2, u"Importation annulée");
            cancelled = true;
            break;
        }
        if (!layer)
            continue;
        // A layer imported again drops the window of its earlier table.
        std::erase_if(windows.Windows(),
                      [layer](const std::unique_ptr<TFSig>& window) { return window->Layer == layer; });
        // Adopted after the erase above, which matches by layer and would otherwise take the new
        // window as well.
        windows.Adopt(TFSig::Open(view, windows.List(), windows.Services(), layer,
                                  mif ? kSourceMifMid : kSourceShapefile, std::make_unique<cSIG>()),
                      drawing);
        // A later failure does not clear this: when the second of two files fails, the first one's
        // layer is answered.
        last = layer;
    }
    // The panel follows once, for every file (a cancelled one took its new layer back); the view
    // shows what came in.
    if ((last || cancelled) && panel)
        panel->RefreshLayers(1);
    // A run cancelled at its first file refreshes the panel but leaves the zoom alone.
    if (last)
        view.ZoomAll();
    return last;
}

KxHandle OpenExternalBase(RunningBulkWork& running, platform::Window* owner, CommandView& view, KxHandle drawing,
                          LayerTableWindows& windows, TTFLayer* panel, const std::u16string& generalFolder)
{
    platform::FileDialogRequest request;
    request.owner = owner;
    request.title = u"Ouverture base externe MIF-MID ,  SHP";
    // Labels and masks alternate between the bars. The first pair shows both kinds, so one choice
    // can mix them; the import checks the extensions again itself.
    request.filter = u"Fichiers MIF-MID, SHP|*.MIF; *.SHP|Fichiers MAPINFO (*.MIF)|*.MIF|Fichier Shape (*.SHP)|*.SHP";
    request.allowMultiple = true;
    const auto chosen = platform::ShowOpenFileDialog(InDrawingFolder(request, drawing));
    // The same answer as when no file gave a layer, so the caller cannot tell the two apart.
    if (!chosen)
        return nullptr;
    std::vector<std::filesystem::path> paths;
    for (const std::u16string& path : chosen->paths)
        paths.push_back(platform::NativePath(path));
    return ImportExternalBases(running, owner, view, drawing, paths, windows, panel, generalFolder);
}
