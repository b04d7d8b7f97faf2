// The layer manager's entries on attribute tables: the selected GIS layer's table window shown or
// hidden, a new table defined on a plain layer, and a table shown sorted on one of its attributes.
#include "app/layer_panel/layer_manager.h"
#include "app/model/drawing_records.h"
#include "app/model/entity.h"
#include "app/desktop/info_message.h"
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
    for (int i = 1; i < entities.Count(); ++i)
        if (EntityTypeOf(entities.Get(i)) != EntityTypeOf(entities.Get(0)))
            return true;
    return false;
}

} // namespace layer_table_entries_detail

using namespace layer_table_entries_detail;

void TTFLayer::popTVLayerPopup(platform::forms::PopupMenu& menu)
{
    platform::TreeItem* node = Selected();
    if (node && platform::TreeGetLevel(Tree(), node) > 0) {
        if (IsGisLayerSource(cTable::AttachLayer(LayerOf(node)).GetSourceKind()))
            menu.Add(
                {.name = u"Voirlatable1", .caption = u"Voir la table", .onClick = [this] { Voirlatable1Click(); }});
        else
            menu.Add({.name = u"CreeruneTable1", .caption = u"Creer une Table", .onClick = [this] {
                          CreeruneTable1Click();
                      }});
    }
    menu.Add({.name = u"Theme1", .caption = kThemeDialogTitle, .onClick = [this] { ThemeClick(); }});
}

void TTFLayer::Voirlatable1Click()
{
    const KxHandle layer = LayerOf(Selected());
    if (!layer || !program_.view)
        return;
    if (!IsGisLayerSource(cTable::AttachLayer(layer).GetSourceKind())) {
        ShowInfoMessage(u"Aucune table associée à ce layer", u"");
        return;
    }
    Tables.Ensure(program_.view->GetDrawing(), layer);
    ToggleLayerTable(layer);
}

void TTFLayer::CreeruneTable1Click()
{
    const cTable layer = cTable::AttachLayer(LayerOf(Selected()));
    if (!layer.GetHandle() || !program_.view)
        return;
    if (MixesKinds(program_.view->GetFirstBlock(), layer.GetHandle())) {
        ShowInfoMessage(u"Le layer contient des objets de type différents\nImpossible de créer la table", u"");
        return;
    }
    // A refused definition brings the dialog back with the rows as the user left them.
    for (int answer = inpTable.Run(Handle()); answer == 1; answer = inpTable.Reopen(Handle())) {
        const TableNewColumns columns = ReadTableNewColumns(inpTable.TableNew);
        std::u16string refused = columns.error;
        if (refused.empty() && columns.definitions.size() + layer.GetXDataText().size() + 16 > kLayerDataLimit)
            refused = u"Trop de colonnes : la description de la table ne tiendrait pas dans le layer";
        if (!refused.empty()) {
            ShowInfoMessage(refused, u"");
            continue;
        }
        cSIG model;
        model.Drawing = program_.view->GetDrawing();
        const KxHandle table = model.CreateLayerTable(layer.GetHandle(), layer.GetName(), u"", columns.definitions);
        Tables.Ensure(program_.view->GetDrawing(), table);
        program_.view->Regen(table);
        RefreshLayers(1);
        return;
    }
}

void TTFLayer::ThemeClick()
{
    if (!program_.view || inpTabCol.Run(Handle(), program_.view->GetDrawing()) != 1)
        return;
    TFSig* window = LayerTableWindow(inpTabCol.ChosenLayer());
    if (!window)
        return;
    window->ShowTable();
    window->Table.SortByColumn(inpTabCol.ChosenColumn(), true);
    window->TableView.Repaint();
}
