/*
 * Carries out the attribute-table commands on a drawing's layers: showing or hiding a table,
 * creating one, and showing one sorted on a column. The three functions keep no state of their
 * own; the table windows are reached through the caller's LayerTableWindows. Creation checks the
 * layer's contents first, then the columns typed in the dialog, before it writes to the drawing.
 */
#include "app/layer_panel/layer_table_entries.h"

#include "app/desktop/info_message.h"
#include "app/model/drawing_records.h"
#include "app/model/entity.h"
#include "app/model/selection_set.h"
#include "app/view/open_drawings.h"

#include "platform/ui/tree_view.h"

namespace layer_table_entries_detail {

// What the engine gives back of a layer's extra data: longer text would lose its end.
constexpr size_t kLayerDataLimit = 4095;

bool MixesKinds(KxHandle modelSpace, KxHandle layer)
{
    cSelect entities;
    entities.LoadAll(modelSpace, layer, false);
    // Each entity is compared with the first, so an empty layer or a single entity counts as
    // unmixed.
    for (int i = 1; i < entities.Count(); ++i)
        if (EntityTypeOf(entities.Get(i)) != EntityTypeOf(entities.Get(0)))
            return true;
    return false;
}

} // namespace layer_table_entries_detail

using namespace layer_table_entries_detail;

void ToggleGisLayerTable(LayerTableWindows& tables, KxHandle drawing, KxHandle layer)
{
    if (!IsGisLayerSource(cTable::AttachLayer(layer).GetSourceKind())) {
        ShowInfoMessage(u"Aucune table associée à ce layer", u"");
        return;
    }
    tables.Ensure(drawing, layer);
    tables.Toggle(layer);
}

bool CreateTableOnLayer(TableNewDialog& dialog, platform::Window* owner, ccOrv& view, LayerTableWindows& tables,
                        KxHandle layerHandle)
{
    const cTable layer = cTable::AttachLayer(layerHandle);
    if (MixesKinds(view.GetFirstBlock(), layer.GetHandle())) {
        ShowInfoMessage(u"Le layer contient des objets de type différents\nImpossible de créer la table", u"");
        return false;
    }
    // A refused entry reaches Reopen through continue; any answer but 1 leaves the loop with
    // nothing created.
    for (int answer = dialog.Run(owner); answer == 1; answer = dialog.Reopen(owner)) {
        const TableNewColumns columns = ReadTableNewColumns(dialog.TableNew);
        std::u16string refused = columns.error;
        // Checked only when the columns were read without error, so that message is kept. With 79
        // characters already in the layer, definitions of size 4000 just pass: 4000 + 79 + 16 =
        // 4095.
        if (refused.empty() && columns.definitions.size() + layer.GetXDataText().size() + 16 > kLayerDataLimit)
            refused = u"Trop de colonnes : la description de la table ne tiendrait pas dans le layer";
        if (!refused.empty()) {
            ShowInfoMessage(refused, u"");
            continue;
        }
        cSIG model;
        model.Drawing = view.GetDrawing();
        const KxHandle table = model.CreateLayerTable(layer.GetHandle(), layer.GetName(), u"", columns.definitions);
        tables.Ensure(view.GetDrawing(), table);
        view.Regen(table);
        return true;
    }
    return false;
}

void ShowThemeTable(TableThemeDialog& dialog, platform::Window* owner, LayerTableWindows& tables, KxHandle drawing)
{
    if (dialog.Run(owner, tables.List(), drawing) != 1)
        return;
    // The chosen layer may have no window, and then nothing is shown or sorted.
    TFSig* window = tables.WindowOf(dialog.ChosenLayer());
    if (!window)
        return;
    window->ShowTable();
    window->Table.SortByColumn(dialog.ChosenColumn(), true);
    window->TableView.Repaint();
}
