/*
 * Shows the layers of the current drawing as rows and writes a click or a typed name straight to
 * the engine's layer record. FillLayerGrid walks the layer table and keeps the handle of each
 * listed layer in the object slot of column 0; later actions find their layer again through
 * LayerOfRow. The integer slot of a cell holds a picture index, or an RGB value in the colour
 * column, and DrawPicture paints from these slots without asking the engine. OnLayersChanged tells
 * the owner when the layer tree has to follow.
 */
#include "app/layer_panel/layer_grid.h"

#include "app/desktop/info_message.h"
#include "app/desktop/layer_pictures.h"
#include "app/desktop/tools.h"
#include "app/layer_panel/layer_tables.h"
#include "app/model/colour_texts.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "app/model/table_cursor.h"
#include "app/view/open_drawings.h"
#include "app/view/working_view.h"

#include "platform/core/number_text.h"
#include "platform/forms/menus.h"
#include "platform/ui/colour_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace forms = platform::forms;

namespace layer_grid_detail {

constexpr platform::Color kSwatchOutline = 0xC0C0C0;
// ImageOf returns this for a row without a layer, and DrawPicture draws nothing for an index below
// 0.
constexpr int kNoImage = -1;
constexpr int kFilterHeight = 24, kFooterHeight = 28;

struct ColumnLook {
    const char16_t* header;
    int width;
    const char16_t* hint;
};
// Indexed by the Column enum, so an entry's place must match its enumerator. The widths add up to
// 350, which the constructor uses for the filter and the footer, with 4 more for the panel.
constexpr ColumnLook kColumns[TLayerGrid::kColumnCount] = {
    {u"A", 20, u"Activee  le Layer"},
    {u"V", 20, u"Visibilité"},
    {u"L", 20, u"Vérrouillage"},
    {u"C", 20, u"Couleur du trait ou remplissage"},
    {u"T", 20, u"Table de données associées"},
    {u"Nom", 150, u"Nom du layer"},
    {u"Typ Ligne", 80, u"Type de trait"},
    {u"P", 20, u"Imprimable"},
};

// The picture of a layer's table window: shown or hidden for GIS layers, none for the others.
int TableImage(const LayerTableWindows& tables, const cTable& layer)
{
    if (!IsGisLayerSource(layer.GetSourceKind()))
        return kNoImage;
    return tables.IsShown(layer.GetHandle()) ? kTableShownImage : kTableHiddenImage;
}

// Null without a view. FillLayerRow and TableCellValidate compare it with a handle they have
// already found non-null, so no row is marked as current then.
KxHandle CurrentLayer(const ccOrv* view)
{
    return view ? EngineApi::kxPropGetHandle(view->GetDrawing(), kxPropDrawingCurrentLayer) : nullptr;
}

// The colour a layer is drawn in: "7" is the drawing's foreground colour.
int SwatchColour(const ccOrv* view, const cTable& layer)
{
    const std::u16string text = layer.GetColorText();
    if (text == u"7")
        return view ? EngineApi::kxPropGetInt(view->GetDrawing(), kxPropDrawingForeModelColor) : 0;
    return ColorNameToRgb(text);
}

} // namespace layer_grid_detail

using namespace layer_grid_detail;

// In the class Table is declared before TableView, and footer before its buttons, so each is built
// by the time the next one takes it or its handle; that order must be kept. The callbacks capture
// this, so the grid has to stay at its address while its controls live. No layer is read here: the
// rows come with the first FillLayerGrid.
TLayerGrid::TLayerGrid(platform::Window* parent, WorkingView& view, LayerTableWindows& tables)
    : Panel(u"panLayerGrid", parent),
      cbChoix(u"cbChoix", Handle()),
      TableView(u"Table", Handle(), Table),
      footer(u"panLayerGridFooter", Handle()),
      AJouter(u"AJouter", footer.Handle(), u"AJouter"),
      Supprimer(u"Supprimer", footer.Handle(), u"Supprimer"),
      Vider(u"Vider", footer.Handle(), u"Vider"),
      view_(view),
      tables_(tables)
{
    int width = 0;
    for (const ColumnLook& look : kColumns)
        width += look.width;
    SetBounds(0, 0, width + 4, 320);
    // The entries stand in the order of the Filter enum, because FillLayerGrid compares the item
    // index with those values.
    for (const char16_t* entry : {u"Tous les Layers", u"Layers SIG", u"Points", u"Lignes", u"Contours", u"Textes"})
        cbChoix.Add(entry, cbChoix.Count());
    cbChoix.SetItemIndex(kAllLayers);
    cbChoix.SetBounds(0, 0, width, kFilterHeight);
    cbChoix.SetAlign(forms::Align::Top);
    cbChoix.OnChange = [this] { FillLayerGrid(); };
    footer.SetBounds(0, 0, width, kFooterHeight);
    footer.SetAlign(forms::Align::Bottom);
    int left = 0;
    // Buttons 80 wide at a step of 84 start at 0, 84 and 168 and end at 248, inside the width of
    // 350.
    for (forms::Button* button : {&AJouter, &Supprimer, &Vider}) {
        button->SetBounds(left, 2, 80, kFooterHeight - 4);
        left += 84;
    }
    TableView.SetAlign(forms::Align::Client);
    Table.SetColumnCount(kColumnCount);
    // Set once: the widths the user gives the name and linetype columns stay.
    for (int column = 0; column < kColumnCount; ++column)
        TableView.SetColumnWidth(column, kColumns[column].width);
    TableView.OnClickCell = [this](int column, int row) { Table1ClickCell(column, row); };
    TableView.OnFixedCellClick = [this](int column, int row) { TableFixedCellClick(column, row); };
    TableView.OnColumnSize = &TLayerGrid::TableColumnSize;
    TableView.OnGetHint = [this](int column, int row) { return TableGridHint(column, row); };
    TableView.OnDrawCellPicture = [this](platform::Canvas& canvas, int column, int row, const platform::Rect& box) {
        return DrawPicture(canvas, column, row, box);
    };
    // Only the name is typed; the other columns answer clicks.
    Table.OnCellValidate = [this](int column, int row, const std::u16string& text) {
        return TableCellValidate(column, row, text);
    };
    Table.OnCellEdited = [this](int column, int row, const std::u16string&) {
        if (column == kNameColumn) {
            // The cell is read back from the engine, since the stored name can differ from the
            // typed text, as it does for an empty one.
            Table.SetCell(kNameColumn, row, cTable::AttachLayer(LayerOfRow(row)).GetName());
            if (OnLayersChanged)
                OnLayersChanged();
        }
    };
    // The refill must come after OnAdd, because the rows are built from the layer table. It puts
    // the selection on row 1, so the last row is selected after it and not before.
    AJouter.OnClick = [this] {
        if (OnAdd)
            OnAdd();
        FillLayerGrid();
        TableView.SelectCell(kNameColumn, Table.RowCount() - 1);
    };
    Supprimer.OnClick = [this] { SupprimeClick(); };
    Vider.OnClick = [this] { ViderClick(); };
    Realign();
}

KxHandle TLayerGrid::LayerOfRow(int row) const
{
    // Rows below FixedRows are headers. The -1 that stands for "no row" in colourRow_ and pickRow_
    // fails the same test, so it gives null without reading a cell.
    return row >= Table.FixedRows() ? reinterpret_cast<KxHandle>(Table.Object(kCurrentColumn, row)) : nullptr;
}

int TLayerGrid::ImageOf(int column, int row) const
{
    // The colour column is left out because its integer is an RGB value that could pass for an
    // index: a black swatch holds 0, which would read as picture 0.
    return LayerOfRow(row) && column != kColourColumn ? Table.Integer(column, row) : kNoImage;
}

int TLayerGrid::SwatchOf(int row) const
{
    return Table.Integer(kColourColumn, row);
}

void TLayerGrid::Redraw() const
{
    view_.Redraw();
}

void TLayerGrid::FillLayerGrid()
{
    Table.Clear();
    // One header row and one blank row that takes the next layer. FillLayerRow appends another
    // blank row when it fills the last one, so two listed layers take the count from 2 to 3 and
    // then to 4.
    Table.SetRowCount(2);
    for (int column = 0; column < kColumnCount; ++column)
        Table.SetCell(column, 0, kColumns[column].header);
    // A refill gives row numbers a new meaning, so the rows remembered for a colour or linetype
    // choice are forgotten. A choice that arrives later finds no layer and is dropped.
    colourColumn_ = colourRow_ = pickRow_ = -1;
    if (view_.View()) {
        const int filter = cbChoix.ItemIndex();
        cTable layer;
        layer.InitLayers();
        for (KxHandle h = layer.First(view_.Drawing()); h; h = layer.Next(view_.Drawing())) {
            // The kinds of entity the last four entries name are not told apart yet: they list none.
            if (filter == kAllLayers || (filter == kGisLayers && layer.GetSourceKind() != 0)) {
                // The handle goes in first, because FillLayerRow finds its layer through it.
                Table.SetObject(kCurrentColumn, Table.RowCount() - 1, reinterpret_cast<std::intptr_t>(h));
                FillLayerRow(Table.RowCount() - 1);
            }
        }
        // The spare blank row is taken off when at least one layer was listed. With none the count
        // is still 2 and blank row 1 stays, so the selection below has a row to land on.
        if (Table.RowCount() > 2)
            Table.RemoveRow(Table.RowCount() - 1);
    }
    TableView.SelectCell(kNameColumn, 1);
}

void TLayerGrid::FillLayerRow(int row)
{
    const cTable layer = cTable::AttachLayer(LayerOfRow(row));
    if (!layer.GetHandle())
        return;
    Table.SetInteger(kCurrentColumn, row,
                     layer.GetHandle() == CurrentLayer(view_.View()) ? kCurrentRowImage : kNoImage);
    Table.SetInteger(kVisibleColumn, row, layer.IsVisible() ? kLayerShownImage : kLayerHiddenImage);
    Table.SetInteger(kLockColumn, row, layer.IsLocked() ? kLayerLockedImage : kLayerUnlockedImage);
    Table.SetCell(kLinetypeColumn, row, layer.GetLinetypeName());
    Table.SetInteger(kColourColumn, row, SwatchColour(view_.View(), layer));
    Table.SetInteger(kTableColumn, row, TableImage(tables_, layer));
    Table.SetInteger(kPrintableColumn, row, layer.IsPrintable() ? kPrintableImage : kNotPrintableImage);
    Table.SetCell(kNameColumn, row, layer.GetName());
    // These two columns show text: -1 keeps ImageOf from handing DrawPicture a picture for them.
    Table.SetInteger(kNameColumn, row, kNoImage);
    Table.SetInteger(kLinetypeColumn, row, kNoImage);
    if (row == Table.RowCount() - 1)
        Table.SetRowCount(Table.RowCount() + 1);
}

// Returns the side of what was drawn, 16 for a swatch or a picture, and 0 when the cell has
// neither.
int TLayerGrid::DrawPicture(platform::Canvas& canvas, int column, int row, const platform::Rect& box) const
{
    if (!LayerOfRow(row))
        return 0;
    constexpr int kSide = 16;
    if (column == kColourColumn) {
        canvas.SelectPen({platform::PenStyle::Solid, 1, kSwatchOutline});
        canvas.SelectBrush(platform::Brush::SolidColor(static_cast<platform::Color>(SwatchOf(row))));
        canvas.Ellipse({box.left + 2, box.top + 1, box.left + kSide, box.top + kSide - 1});
        return kSide;
    }
    const int image = ImageOf(column, row);
    const auto& pictures = LayerPictures();
    // An index past the end of the list, or an entry without a picture, leaves the cell undrawn.
    if (image < 0 || image >= static_cast<int>(pictures.size()) || !pictures[image])
        return 0;
    canvas.Blit({box.left + 1, box.top}, *pictures[image], {0, 0, kSide, kSide});
    return kSide;
}

// The default branch is the printable flag, so the caller must pass only the visibility, lock or
// printable column, as Table1ClickCell does; another column would flip printing. The row is then
// filled from the layer again, so the cell shows the state the engine holds rather than the one
// asked for.
void TLayerGrid::FlipFlag(int column, int row)
{
    cTable layer = cTable::AttachLayer(LayerOfRow(row));
    switch (column) {
    case kVisibleColumn:
        layer.SetVisible(!layer.IsVisible());
        break;
    case kLockColumn:
        layer.SetLocked(!layer.IsLocked());
        break;
    default:
        layer.SetPrintable(!layer.IsPrintable());
        break;
    }
    FillLayerRow(row);
    TableView.Repaint();
    Redraw();
}

void TLayerGrid::Table1ClickCell(int column, int row)
{
    if (!LayerOfRow(row) || !view_.View())
        return;
    switch (column) {
    case kVisibleColumn:
    case kLockColumn:
    case kPrintableColumn:
        FlipFlag(column, row);
        break;
    case kTableColumn:
        // The same test as in TableImage, so a cell without a table picture does not react to a
        // click.
        if (IsGisLayerSource(cTable::AttachLayer(LayerOfRow(row)).GetSourceKind())) {
            tables_.Toggle(LayerOfRow(row));
            Table.SetInteger(kTableColumn, row, TableImage(tables_, cTable::AttachLayer(LayerOfRow(row))));
            TableView.Repaint();
        }
        break;
    case kColourColumn: {
        // The cell is remembered before the dialog opens, because aeColorSelectColor is given only
        // the colour and reads its target from these two fields.
        colourColumn_ = column;
        colourRow_ = row;
        // This is the rectangle of the whole table control, so the dialog opens at the left edge
        // of the clicked column and at the top of the control, whatever the row.
        const platform::Rect cell = platform::GetWindowRect(TableView.Handle());
        const auto chosen = platform::ShowColourDialog(
            {.owner = Handle(),
             .colour = static_cast<platform::Color>(SwatchOf(row)),
             .position = platform::Point{cell.left + TableView.ColumnLeft(column), cell.top}});
        if (chosen)
            aeColorSelectColor(static_cast<int>(*chosen));
        break;
    }
    case kLinetypeColumn: {
        ChooseLinetype(row);
        forms::PopupMenu list;
        // The index is captured by value, since the loop has ended by the time an entry is picked.
        // It names the same position in pickNames_ and pickHandles_.
        for (int i = 0; i < static_cast<int>(pickNames_.size()); ++i)
            list.Add(
                {.caption = pickNames_[i], .onClick = [this, i] { TableComboChange(i); }, .checked = i == pickIndex_});
        list.Popup(platform::GetPointerPosition(), Handle());
        break;
    }
    default:
        break;
    }
}

void TLayerGrid::aeColorSelectColor(int rgb)
{
    // Before the first colour click and after each refill colourColumn_ is -1, so the colour is
    // ignored.
    if (colourColumn_ != kColourColumn || !LayerOfRow(colourRow_))
        return;
    cTable layer = cTable::AttachLayer(LayerOfRow(colourRow_));
    layer.SetColorValue(rgb);
    // The swatch shows what was picked, whatever colour text the engine then gives the layer.
    Table.SetInteger(kColourColumn, colourRow_, rgb);
    TableView.Repaint();
    view_.Regen(nullptr);
    Redraw();
}

void TLayerGrid::ChooseLinetype(int row)
{
    // The old list is dropped before the checks below, so a row without a layer ends with an empty
    // list and TableComboChange refuses whatever index it is given.
    pickNames_.clear();
    pickHandles_.clear();
    pickIndex_ = -1;
    pickRow_ = row;
    const cTable layer = cTable::AttachLayer(LayerOfRow(row));
    if (!view_.View() || !layer.GetHandle())
        return;
    const KxHandle own = EngineApi::kxPropGetHandle(layer.GetHandle(), kxPropLayerLinetype);
    cTable linetype;
    linetype.InitLinetypes();
    for (KxHandle h = linetype.First(view_.Drawing()); h; h = linetype.Next(view_.Drawing())) {
        const std::u16string name = linetype.GetName();
        if (name == u"ByLayer" || name == u"ByBlock")
            continue;
        // The position counts only the names kept so far. With ByLayer, ByBlock, Continuous and
        // Dashed in the table, a layer drawn in Dashed gets 1.
        if (h == own)
            pickIndex_ = static_cast<int>(pickNames_.size());
        pickNames_.push_back(name);
        pickHandles_.push_back(h);
    }
}

void TLayerGrid::TableComboChange(int index)
{
    if (index < 0 || index >= static_cast<int>(pickHandles_.size()) || !LayerOfRow(pickRow_))
        return;
    cTable layer = cTable::AttachLayer(LayerOfRow(pickRow_));
    layer.SetLinetype(pickHandles_[index]);
    pickIndex_ = index;
    FillLayerRow(pickRow_);
    TableView.Repaint();
    Redraw();
}

bool TLayerGrid::TableCellValidate(int column, int row, const std::u16string& text)
{
    // Checks and stores in one step: when the name column gets true back, the engine already has
    // the new name. Nothing is stored for another column.
    cTable layer = cTable::AttachLayer(LayerOfRow(row));
    if (!layer.GetHandle() || !view_.View())
        return false;
    if (column == kNameColumn) {
        // An empty name is stored as "<erreur Nom>": that is the name to check.
        const std::u16string name = text.empty() ? u"<erreur Nom>" : text;
        cTable other;
        other.InitLayers();
        // The row's own name counts too: the engine would keep it, in any letters.
        if (other.FindByName(view_.Drawing(), name)) {
            ShowInfoMessage(u"Ce nom existe déjà", u"");
            return false;
        }
        layer.SetName(name);
    }
    if (layer.GetHandle() == CurrentLayer(view_.View()))
        Table.SetInteger(kCurrentColumn, row, kCurrentRowImage);
    return true;
}

void TLayerGrid::MarkCurrentRow(int row)
{
    // Goes over all the rows, so the row marked before does not have to be known.
    for (int r = Table.FixedRows(); r < Table.RowCount(); ++r)
        Table.SetInteger(kCurrentColumn, r, r == row ? kCurrentRowImage : kNoImage);
    TableView.Repaint();
}

void TLayerGrid::TableFixedCellClick(int column, int row)
{
    if (column != kCurrentColumn || !LayerOfRow(row))
        return;
    cTable layer = cTable::AttachLayer(LayerOfRow(row));
    layer.MakeCurrent();
    MarkCurrentRow(row);
    if (OnLayersChanged)
        OnLayersChanged();
}

std::u16string TLayerGrid::TableGridHint(int column, int row) const
{
    if (column < 0 || column >= kColumnCount)
        return {};
    if (row == 0)
        return u"Cliquez pour trier la colonne";
    if (column == kCurrentColumn) {
        const cTable layer = cTable::AttachLayer(LayerOfRow(row));
        // Counted anew for each hint; a row without a layer, or no open view, gives 0. The number
        // stands on its own line under the column's text.
        const int count = view_.View() && layer.GetHandle() ? CountLayerEntities(layer, view_.FirstBlock()) : 0;
        return std::u16string(kColumns[column].hint) + u"\n" + platform::FormatInteger(count);
    }
    return kColumns[column].hint;
}

void TLayerGrid::SupprimeClick()
{
    const cTable layer = cTable::AttachLayer(LayerOfRow(TableView.SelectedRow()));
    if (!layer.GetHandle())
        return;
    const std::u16string name = layer.GetName();
    // The engine keeps the current layer, layer 0 and layers still in use.
    if (!EngineApi::kxDrwDeleteObject(layer.GetDrawing(), layer.GetHandle())) {
        ShowInfoMessage(u"Impossible de supprimer le Layer " + name, u"");
        return;
    }
    // The rows hold handles, so the grid is filled again before a click can reach the deleted
    // layer through its old row.
    FillLayerGrid();
    if (OnLayersChanged)
        OnLayersChanged();
}

void TLayerGrid::ViderClick()
{
    cTable layer = cTable::AttachLayer(LayerOfRow(TableView.SelectedRow()));
    if (!layer.GetHandle())
        return;
    const std::u16string name = layer.GetName();
    // The entities go for good, in every block: the user agrees first.
    if (AskYesNo(u"On efface les données du layer " + name + u" ?") != 1)
        return;
    if (!layer.ClearLayer(nullptr)) {
        ShowInfoMessage(u"Impossible de vider le Layer : " + name, u"");
        return;
    }
    Redraw();
    FillLayerGrid();
    if (OnLayersChanged)
        OnLayersChanged();
}
