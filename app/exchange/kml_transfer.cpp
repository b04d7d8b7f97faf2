/*
 * Opens the KML export settings window on a fresh take-off of the drawing. StartKmlTransfer builds
 * the cMetre, leaves it in the caller's kept pointer and calls ShowKmlExport, which runs the modal
 * TFKML window. That window reaches the program through the callbacks of KmlWindowServices,
 * several of which refer to the program, the view and the table windows, so these must outlive it.
 */
#include "app/exchange/kml_transfer.h"

#include "app/desktop/info_message.h"
#include "app/desktop/program_settings.h"
#include "app/desktop/tools.h"
#include "app/kml/kml_export_run.h"
#include "app/layer_panel/layer_tables.h"
#include "app/model/selection_set.h"
#include "app/model/table_cursor.h"
#include "app/model/text_fields.h"
#include "app/tables/attribute_table.h"
#include "app/view/open_drawings.h"
#include "app/view/working_view.h"

#include <set>

namespace kml_transfer_detail {

std::vector<std::u16string> LayerColumnValues(const CommandView& view, const LayerTableWindows& tables, KxHandle layer,
                                              int column)
{
    std::vector<std::u16string> values;
    // An open window's answer is taken as it is, even when empty.
    if (const TFSig* window = tables.WindowOf(layer)) {
        window->ListColumnValues(column, values);
        return values;
    }
    // Without a window the values are read from the layer's entities, as a window would show them.
    const KxHandle modelSpace = view.FirstBlock();
    if (!modelSpace)
        return values;
    cSelect entities;
    entities.LoadAll(modelSpace, layer, false);
    // The set just detects repeats; the vector keeps the order of first appearance, so B, A, B
    // gives B, A.
    std::set<std::u16string> seen;
    for (int i = 0; i < entities.Count(); ++i) {
        // The column counts from 1 here and is lowered by one for GetValue: column 3 asks for 2.
        const std::u16string value = GetField(cSIG::GetValue(entities.Get(i), column - 1), 1, u"\\");
        if (seen.insert(value).second)
            values.push_back(value);
    }
    return values;
}

} // namespace kml_transfer_detail

KmlWindowServices ProgramKmlWindowServices(ProgramContext& program, WorkingView& view, const KmlTransferParts& parts)
{
    KmlWindowServices services;
    services.drawing = [&view] { return view.Drawing(); };
    services.redraw = [&view] { view.Redraw(); };
    // Fixed now, unlike the drawing above, which is asked of the view at each call; the pointer is
    // good only as long as this view's converter exists.
    services.converter = view.View() ? &view.View()->converter : nullptr;
    // A copy: a later change of the program's general folder does not show here, whereas the cloud
    // folder callbacks read the program when called.
    services.generalFolder = [generalFolder = program.generalFolder] { return generalFolder; };
    services.loadCloudFolder = [&program] { program.cloudFolder = SettingsCloudFolder(program.generalFolder); };
    services.toggleLayerTable = [&tables = parts.tables](KxHandle layer) { tables.Toggle(layer); };
    services.layerColumnValues = [&view, &tables = parts.tables](KxHandle layer, int column) {
        return kml_transfer_detail::LayerColumnValues(view, tables, layer, column);
    };
    services.runExport = [](KmlExportSource& source, bool selectionOnly) {
        return RunKmlExport(source, selectionOnly);
    };
    services.view = &view;
    services.decimalSeparator = program.decimalSeparator;
    services.iconPicker = parts.iconPicker;
    services.cloudFolder = [&program] { return program.cloudFolder; };
    services.chooseCloudFolder = [&program](platform::Window* owner) {
        program.cloudFolder = ChooseCloudFolder(owner, program.generalFolder);
        return program.cloudFolder;
    };
    // The take-off window belongs to the main window, not to the settings window it outlives.
    services.showTakeoff = [&view, &shown = parts.takeoffWindow, works = parts.longWorks](cMetre& takeoff) {
        // The callback does not hold parts itself: shown refers to the main window's own pointer
        // and works is a copy.
        takeoff.ShowForm(view, MainWindowHandle(view.View()), shown, works);
    };
    services.longWorks = parts.longWorks;
    return services;
}

void ShowKmlExport(ProgramContext& program, WorkingView& view, const KmlTransferParts& parts, cMetre& takeoff,
                   platform::Window* owner)
{
    const KxHandle modelSpace = view.FirstBlock();
    // The null test comes first, so no block is attached without a model space.
    if (!modelSpace || cTable::AttachBlock(modelSpace).GetEntityCount() == 0) {
        ShowInfoMessage(u"Dessin Vide !", u"");
        return;
    }
    TFKML window(owner, takeoff, ProgramKmlWindowServices(program, view, parts));
    // Modal: there is one at most.
    parts.shownWindow = &window;
    window.ShowModal();
    // The window is destroyed on return, so the pointer would dangle if it were not cleared.
    parts.shownWindow = nullptr;
}

cMetre* StartKmlTransfer(ProgramContext& program, WorkingView& view, const KmlTransferParts& parts,
                         std::unique_ptr<cMetre>& kept, platform::Window* owner)
{
    if (!view.View())
        return nullptr;
    SetBusyCursor(true);
    // The new take-off is built before the earlier one is destroyed; pointers answered by earlier
    // calls for the same kept are invalid from here on.
    kept = std::make_unique<cMetre>(view.FirstBlock());
    kept->decimalSeparator = program.decimalSeparator;
    // Restored before the modal window opens, or the user would work in it under the busy cursor.
    SetBusyCursor(false);
    ShowKmlExport(program, view, parts, *kept, owner);
    // The caller's kept still owns the take-off. It is answered even when the drawing was empty
    // and no window was shown.
    return kept.get();
}
