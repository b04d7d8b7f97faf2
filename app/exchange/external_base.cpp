#include "app/exchange/external_base.h"

#include "app/desktop/tools.h"
#include "app/gis/mif_layer.h"
#include "app/gis/shapefile_layer.h"
#include "app/layer_panel/layer_manager.h"
#include "app/model/program_context.h"
#include "app/model/table_cursor.h"
#include "app/view/bulk_work.h"
#include "app/view/open_drawings.h"

#include "platform/core/utf.h"
#include "platform/ui/file_dialog.h"

#include <algorithm>
#include <filesystem>

namespace external_base_detail {

std::u16string UpperExtension(const std::u16string& path)
{
    std::u16string extension = std::filesystem::path(platform::Utf16ToUtf8(path)).extension().u16string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; });
    return extension;
}

// The installed coordinate-system table; empty, and the user told, when it cannot be read.
std::u16string InstalledSystems()
{
    const std::u16string tablePath = MifSystemTablePath();
    const std::optional<std::u16string> systems =
        ReadMifSystemTable(std::filesystem::path(platform::Utf16ToUtf8(tablePath)));
    if (!systems)
        ShowInfoMessage(u"Fichier de systèmes de coordonnées '" + tablePath + u"' inconnu", u"");
    return systems.value_or(u"");
}

KxHandle ImportShapefile(KxHandle drawing, const std::u16string& path, BulkWork& work)
{
    const GisUserDialog user{.askYesNo = [](const std::u16string& question) { return AskYesNo(question) == 1; },
                             .inform = [](const std::u16string& text) { ShowInfoMessage(text, u""); },
                             .progress = [&work](int done, int total) { return work.Step(done, total); }};
    return ImportShapefileAsLayer(drawing, std::filesystem::path(platform::Utf16ToUtf8(path)), user,
                                  InstalledSystems());
}

KxHandle ImportMif(KxHandle drawing, const std::u16string& path, BulkWork& work)
{
    const std::u16string name = MifLayerName(path);
    cTable layer;
    layer.InitLayers();
    if (layer.FindByName(drawing, name) && AskYesNo(u"Le Layer '" + name + u"' existe déjà on remplace ?") != 1)
        return nullptr;
    const MifImport import = ImportMifLayer(drawing, path, InstalledSystems(),
                                            [&work](int done, int total) { return work.Step(done, total); });
    if (!import.message.empty())
        ShowInfoMessage(import.message, u"");
    return import.layer;
}

} // namespace external_base_detail

using namespace external_base_detail;

std::u16string MifSystemTablePath()
{
    // Before the user's folders are prepared, the installation's copy serves.
    const ProgramContext* program = FindProgram();
    const bool prepared = program && !program->generalFolder.empty();
    return (prepared ? program->generalFolder : GetProgramFolder() + u"general") + u"/FormatMIF.dat";
}

KxHandle ImportExternalBases(platform::Window* owner, CommandView& view, KxHandle drawing,
                             const std::vector<std::u16string>& paths, LayerTableWindows& windows)
{
    KxHandle last = nullptr;
    bool cancelled = false;
    for (const std::u16string& path : paths) {
        const std::u16string extension = UpperExtension(path);
        const bool mif = extension == u".MIF";
        if (!mif && extension != u".SHP")
            continue;
        BulkWork work(owner,
                      u"Importation de " + std::filesystem::path(platform::Utf16ToUtf8(path)).filename().u16string());
        const KxHandle layer = mif ? ImportMif(drawing, path, work) : ImportShapefile(drawing, path, work);
        if (!layer && work.Cancelled()) {
            SetStatusText(2, u"Importation annulée");
            cancelled = true;
            break;
        }
        if (!layer)
            continue;
        // A layer imported again drops the window of its earlier table.
        std::erase_if(windows.Windows(),
                      [layer](const std::unique_ptr<TFSig>& window) { return window->Layer == layer; });
        windows.Adopt(TFSig::Open(view, layer, mif ? kSourceMifMid : kSourceShapefile, std::make_unique<cSIG>()),
                      drawing);
        last = layer;
    }
    // The panel follows once, for every file (a cancelled one took its new layer back); the view
    // shows what came in.
    TTFLayer* panel = FindLayerPanel();
    if ((last || cancelled) && panel)
        panel->RefreshLayers(1);
    if (ccOrv* current = CurrentView(); last && current)
        current->ZoomAll();
    return last;
}

KxHandle OpenExternalBase(platform::Window* owner, CommandView& view, KxHandle drawing, LayerTableWindows& windows)
{
    platform::FileDialogRequest request;
    request.owner = owner;
    request.title = u"Ouverture base externe MIF-MID ,  SHP";
    request.filter = u"Fichiers MIF-MID, SHP|*.MIF; *.SHP|Fichiers MAPINFO (*.MIF)|*.MIF|Fichier Shape (*.SHP)|*.SHP";
    request.allowMultiple = true;
    const auto chosen = platform::ShowOpenFileDialog(request);
    if (!chosen)
        return nullptr;
    return ImportExternalBases(owner, view, drawing, chosen->paths, windows);
}
