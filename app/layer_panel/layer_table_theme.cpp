/*
 * Offers the layers that have a table window, then the columns of the one picked, and hands back
 * that pair. Opening the dialog fills the layer list together with a vector of handles; a change
 * of layer refills the column list; the two Chosen methods read the selection back. The codes
 * stored with the combo box items carry the link: a position in layers_ for a layer, a definition
 * number for a column.
 */
#include "app/layer_panel/layer_table_theme.h"

#include "app/model/table_cursor.h"
#include "app/tables/attribute_table.h"
#include "app/tables/table_window.h"

#include "platform/ui/controls.h"
#include "platform/ui/window.h"

std::vector<std::pair<std::u16string, KxHandle>> ListLayersWithTable(const TableWindowList& windows, KxHandle drawing)
{
    std::vector<std::pair<std::u16string, KxHandle>> list;
    cTable layer;
    layer.InitLayers();
    // The cursor moves with the loop, so GetName reads the layer whose handle is h.
    for (KxHandle h = layer.First(drawing); h; h = layer.Next(drawing))
        if (windows.OfLayer(h))
            list.emplace_back(layer.GetName(), h);
    return list;
}

std::vector<std::pair<std::u16string, int>> ListTableColumns(KxHandle layer)
{
    std::vector<std::pair<std::u16string, int>> list;
    const TableColumns columns(layer);
    for (int n = 1; !columns.Definition(n).empty(); ++n)
        list.emplace_back(columns.Part(n, 1), n);
    return list;
}

TableThemeDialog::TableThemeDialog(platform::Window* parent)
    : panTabCol(u"panTabCol", parent),
      cbLayerTable(u"cbLayerTable", panTabCol.Handle()),
      cbLayerColonne(u"cbLayerColonne", panTabCol.Handle())
{
    panTabCol.Show(false);
    panTabCol.SetBounds(0, 0, 280, 64);
    const auto label = [&](std::u16string_view text, int y) {
        platform::CreateWindow({platform::control_class::Static, text,
                                platform::style::Child | platform::style::Visible, 0, 4, y + 3, 70, 20,
                                panTabCol.Handle(), 0});
    };
    label(u"Layer ", 4);
    cbLayerTable.SetBounds(78, 4, 196, 24);
    label(u"Attribut ", 34);
    cbLayerColonne.SetBounds(78, 34, 196, 24);
    cbLayerTable.OnChange = [this] { cbLayerTableChange(); };
    inpTabCol.title = kThemeDialogTitle;
    inpTabCol.custom = &panTabCol;
}

int TableThemeDialog::Run(platform::Window* owner, const TableWindowList& windows, KxHandle drawing)
{
    inpTabColDialogCreated(windows, drawing);
    // A confirmation without a layer or without a column counts as a cancel and gives 2, so a
    // caller that gets 1 can read both choices.
    return inpTabCol.Run(owner) == 1 && ChosenLayer() && ChosenColumn() > 0 ? 1 : 2;
}

void TableThemeDialog::inpTabColDialogCreated(const TableWindowList& windows, KxHandle drawing)
{
    cbLayerTable.Clear();
    cbLayerColonne.Clear();
    // Emptied together with the combo box, because the codes added below are positions in this
    // vector: the first layer gets 0, the second 1.
    layers_.clear();
    for (const auto& [name, layer] : ListLayersWithTable(windows, drawing)) {
        cbLayerTable.Add(name, static_cast<int>(layers_.size()));
        layers_.push_back(layer);
    }
}

void TableThemeDialog::cbLayerTableChange()
{
    // The previous layer's columns go first, since their numbers would point at other columns in
    // the new layer.
    cbLayerColonne.Clear();
    for (const auto& [part, number] : ListTableColumns(ChosenLayer()))
        cbLayerColonne.Add(part, number);
}

KxHandle TableThemeDialog::ChosenLayer() const
{
    const int index = cbLayerTable.ItemIndex();
    // With nothing selected the index is negative and the answer is null.
    return index >= 0 && index < static_cast<int>(layers_.size()) ? layers_[cbLayerTable.ItemCode(index)] : nullptr;
}

int TableThemeDialog::ChosenColumn() const
{
    const int index = cbLayerColonne.ItemIndex();
    return index >= 0 ? cbLayerColonne.ItemCode(index) : 0;
}
