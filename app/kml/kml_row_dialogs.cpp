/*
 * Runs the dialogs that edit one row of the style table: attributes to transfer, label,
 * supplements and colouring by column value. The Edit methods copy the take-off row into shared
 * controls, run a panel, and on answer 1 write the controls back and call rowChanged_. The table
 * row is selected before the lists are filled, because the combo handlers find the edited row
 * through that selection. Colouring instead works on colouringRow_, which EditSupplements sets
 * before its panel opens.
 */
#include "app/kml/kml_row_dialogs.h"

#include "app/kml/icon_picker.h"
#include "app/kml/kml_colouring.h"
#include "app/model/decimal_text.h"
#include "app/model/drawing_records.h"
#include "app/tables/attribute_table.h"
#include "app/takeoff/takeoff_row.h"

#include "platform/core/number_text.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <set>
#include <utility>

namespace kml_row_dialogs_detail {

using platform::forms::StringGrid;

// The attribute table's column names, from column 1; none for a layer without a table.
std::vector<std::u16string> TableColumnNames(KxHandle layer)
{
    // Column 0 is skipped, so item k of the result is table column k + 1. cbAttColorierChange
    // counts on this when it turns the combo's index back into a column number.
    std::vector<std::u16string> names;
    if (!layer)
        return names;
    const TableColumns columns(layer);
    if (columns.Empty())
        return names;
    for (int column = 1; column < columns.Count(); ++column)
        names.push_back(columns.Name(column));
    return names;
}

// Matches the name with its closing bar, the form EditAttributes stores: "NOM|#Surface|" lists
// "#Surface", while "NOM" is not found in "NOM_RUE|".
bool Listed(std::u16string_view list, const std::u16string& name)
{
    return list.find(name + u"|") != list.npos;
}

// Titles and widths in the order of the kc column numbers, which index this array; the column
// without a title holds the tick box.
constexpr KmlColumnTitle kColouringColumns[KmlRowDialogs::kcColumnCount] = {
    {u"Libellé", 100}, {u"", 20}, {u"Coul", 30}, {u"Trait", 30}, {u"Fond", 30}, {u"Opacité", 30}, {u"Icone", 100},
};

// The answer RunPanel gives for the extra "Effacer tout" button; it must differ from 1, which
// accepts the panel.
constexpr int kClearAll = 3;

} // namespace kml_row_dialogs_detail

using namespace kml_row_dialogs_detail;

KmlRowDialogs::KmlRowDialogs(platform::Window* owner, KmlWindowServices services,
                             std::function<void(int row)> rowChanged)
    : KmlSettingsControls(owner),
      services_(std::move(services)),
      rowChanged_(std::move(rowChanged))
{
    // Without a drawing the list holds just the "<aucun>" entry added next.
    if (const KxHandle drawing = Drawing())
        ListAttributeBlocks(drawing, attributeBlocks_);
    // The null block at position 0 stands for no block. Both combos are filled in the order of
    // this list, so a combo index is also an index into attributeBlocks_; sorting one without the
    // other would pair names with the wrong blocks.
    attributeBlocks_.insert(attributeBlocks_.begin(), {u"<aucun>", nullptr});
    for (platform::forms::ComboBox* combo : {&cbAtt, &cbLib}) {
        combo->Clear();
        for (const auto& [name, block] : attributeBlocks_)
            combo->Add(name, 0);
    }
    ckTout.OnClick = [this] { ckToutClick(); };
    cbAtt.OnChange = [this] { cbAttChange(); };
    cbLib.OnChange = [this] { cbLibChange(); };
    // The panel reports changes of its edits through one callback, so the window is compared to
    // react to the fixed label alone.
    panLib.OnEditChange = [this](platform::Window* changed) {
        if (changed == aeLibFixe)
            aeLibFixeChange();
    };
    bColorier.OnClick = [this] { bColorierClick(); };
    cbAttColorier.OnChange = [this] { cbAttColorierChange(); };
    TableColorierView.OnPointerOverCell = [this](int column, int row) { TableColorierGridHint(column, row); };
    TableColorierView.OnClickCell = [this](int column, int row) { TableColorierClickCell(column, row); };
    // The handler already in place is copied into the capture before the assignment replaces it.
    // It still runs first, and aeColColSelect then puts the colour into the grid.
    aeColCol.OnChange = [this, pick = aeColCol.OnChange] {
        pick();
        aeColColSelect();
    };
}

KxHandle KmlRowDialogs::Drawing() const
{
    return services_.drawing ? services_.drawing() : nullptr;
}

void KmlRowDialogs::ListTags(KxHandle block, std::vector<std::u16string>& tags)
{
    // Cleared before the null test, so a missing block gives an empty list rather than leaving the
    // caller's earlier names.
    tags.clear();
    if (!block)
        return;
    TaggedLines definitions;
    ListBlockAttDefs(block, definitions);
    for (const auto& [tag, entity] : definitions)
        tags.push_back(tag);
}

void KmlRowDialogs::FillNameList(int r, bool nearby, const std::u16string& block,
                                 std::vector<std::u16string>& names) const
{
    // The row is used without a null test; the Edit methods that lead here have checked it.
    const cUnMetre* row = RowTakeoff(r);
    // Later sources replace earlier ones, since ListTags clears the list: table columns first,
    // then the tags of the row's own block, then those of the named nearby block when nearby is
    // set.
    names = TableColumnNames(row->layer);
    if (!row->GetBlockName().empty())
        ListTags(row->block, names);
    if (!block.empty() && nearby)
        ListTags(FindNamedObject(Drawing(), block, cTable::kBlock), names);
}

std::vector<std::u16string> KmlRowDialogs::DialogNames(int r, platform::forms::Control& nearbyBox,
                                                       platform::forms::Control& blocks, bool nearby,
                                                       const std::u16string& block) const
{
    // Block references serve as a source for layers without table columns, so the box and the
    // combo are hidden when the layer has some.
    const bool hasTable = !TableColumnNames(RowTakeoff(r)->layer).empty();
    nearbyBox.Show(!hasTable);
    blocks.Show(!hasTable);
    std::vector<std::u16string> names;
    FillNameList(r, nearby, block, names);
    return names;
}

void KmlRowDialogs::SelectNearbyBlock(platform::forms::ComboBox& blocks, const std::u16string& block, bool nearby,
                                      void (KmlRowDialogs::*listTags)())
{
    // Position 0, "<aucun>", remains chosen when the stored block name is no longer in the list.
    blocks.SetItemIndex(0);
    for (int i = 0; i < blocks.Count(); ++i)
        if (blocks.ItemText(i) == block) {
            // Chosen before the listing method runs, because that method reads the combo's index
            // to find the block.
            blocks.SetItemIndex(i);
            if (nearby)
                (this->*listTags)();
            break;
        }
}

std::vector<std::u16string> KmlRowDialogs::TagsOfChosenBlock(const platform::forms::ComboBox& blocks) const
{
    const int index = blocks.ItemIndex();
    std::vector<std::u16string> tags;
    // An index of -1, with nothing chosen, gives no tags, and so does the null block of "<aucun>".
    if (index >= 0 && index < static_cast<int>(attributeBlocks_.size()))
        ListTags(attributeBlocks_[index].second, tags);
    return tags;
}

// Fills the list of transferable attributes for row r and ticks those named in the table's
// attribute cell. When a nearby block is set, SelectNearbyBlock runs cbAttChange, which lists that
// block's tags afresh without ticks; the closing AddMeasureItems call reads the ticks again from
// the cell. Row r must already be the selected one, as cbAttChange works on the selection.
void KmlRowDialogs::FillAttributeList(int r)
{
    const cUnMetre* row = RowTakeoff(r);
    cklAtt.Clear();
    for (const std::u16string& name : DialogNames(r, ckProche, cbAtt, row->nearbyAttributes, row->attributeBlock)) {
        const int item = cklAtt.Add(name, nullptr);
        cklAtt.SetChecked(item, Listed(Table.Cell(kAttributes, r), name));
    }
    ckProche.SetChecked(row->nearbyAttributes);
    SelectNearbyBlock(cbAtt, row->attributeBlock, row->nearbyAttributes, &KmlRowDialogs::cbAttChange);
    AddMeasureItems(r);
}

void KmlRowDialogs::AddMeasureItems(int r)
{
    const cUnMetre* row = RowTakeoff(r);
    if (!row)
        return;
    // The "#" items are left out here and added anew below, so repeated calls do not double them.
    // The other items keep their ticks.
    std::vector<std::pair<std::u16string, bool>> kept;
    for (int i = 0; i < cklAtt.Count(); ++i)
        if (!cklAtt.ItemText(i).starts_with(u'#'))
            kept.emplace_back(cklAtt.ItemText(i), cklAtt.Checked(i));
    // The class decides which measures make sense: perimeter and surface for 1, length for 2,
    // coordinates for 3, none for the rest.
    switch (row->GetGeomClass()) {
    case 1:
        kept.insert(kept.end(), {{u"#Perimetre", false}, {u"#Surface", false}});
        break;
    case 2:
        kept.push_back({u"#Longueur", false});
        break;
    case 3:
        kept.insert(kept.end(), {{u"#X", false}, {u"#Y", false}, {u"#Z", false}});
        break;
    default:
        break;
    }
    cklAtt.Clear();
    // An empty list leaves the box for all items unticked; otherwise one unticked item is enough
    // to clear it. With "NOM|#Surface|" in the cell of a class 1 row, "#Perimetre" stays off and
    // so does the box.
    bool all = !kept.empty();
    for (const auto& [name, checked] : kept) {
        const bool on = checked || Listed(Table.Cell(kAttributes, r), name);
        cklAtt.SetChecked(cklAtt.Add(name, nullptr), on);
        all &= on;
    }
    ckTout.SetChecked(all);
}

void KmlRowDialogs::cbAttChange()
{
    cklAtt.Clear();
    for (const std::u16string& tag : TagsOfChosenBlock(cbAtt))
        cklAtt.Add(tag, nullptr);
    // The measures are kept apart from the block's tags and must be added back after the list was
    // cleared.
    AddMeasureItems(TableView.SelectedRow());
    // Choosing a block implies that its nearby reference is wanted, so the box follows the combo.
    ckProche.SetChecked(true);
}

void KmlRowDialogs::ckToutClick()
{
    for (int i = 0; i < cklAtt.Count(); ++i)
        cklAtt.SetChecked(i, ckTout.Checked());
}

void KmlRowDialogs::EditAttributes(int r)
{
    cUnMetre* row = RowTakeoff(r);
    if (!row)
        return;
    // Selects the row before filling, since cbAttChange asks the table which row is being edited.
    TableView.SelectCell(kAttributes, r);
    ckProche.SetChecked(row->nearbyAttributes);
    FillAttributeList(r);
    // Any answer but 1 leaves the row as it was and sends no change notice.
    if (RunPanel(panAtt, u"Attributs à transférer", u"Sélectionnez les attributs à transférer") != 1)
        return;
    row->nearbyAttributes = ckProche.Checked();
    row->attributeBlock = cbAtt.Text();
    // Rebuilt from the ticked items, each closed by a bar, for example "NOM|#Surface|". Listed and
    // the placemark descriptions search for exactly this form.
    row->attributeList.clear();
    for (int i = 0; i < cklAtt.Count(); ++i)
        if (cklAtt.Checked(i))
            row->attributeList += cklAtt.ItemText(i) + u"|";
    rowChanged_(r);
}

void KmlRowDialogs::FillLabelList(int r)
{
    const cUnMetre* row = RowTakeoff(r);
    lbLib.Clear();
    for (const std::u16string& name : DialogNames(r, ckLibProche, cbLib, row->nearbyLabel, row->labelBlock))
        lbLib.Add(name, 0);
    ckLibProche.SetChecked(row->nearbyLabel);
    SelectNearbyBlock(cbLib, row->labelBlock, row->nearbyLabel, &KmlRowDialogs::cbLibChange);
    // A stored block name may have been selected above; without the nearby option the combo goes
    // back to "<aucun>".
    if (!row->nearbyLabel)
        cbLib.SetItemIndex(0);
    // Only an exact name is selected. If none matches, the list has no choice and EditLabel keeps
    // the stored attribute.
    for (int i = 0; i < lbLib.Count(); ++i)
        if (lbLib.ItemText(i) == row->labelAttribute) {
            lbLib.SetItemIndex(i);
            break;
        }
}

void KmlRowDialogs::cbLibChange()
{
    lbLib.Clear();
    for (const std::u16string& tag : TagsOfChosenBlock(cbLib))
        lbLib.Add(tag, 0);
    ckLibProche.SetChecked(true);
}

void KmlRowDialogs::aeLibFixeChange()
{
    // A fixed label and an attribute label exclude each other in the dialog: any text here
    // disables the attribute list, the block combo and the nearby box, and emptying it enables
    // them again.
    const bool free = platform::GetWindowText(aeLibFixe).empty();
    for (platform::forms::Control* control :
         std::initializer_list<platform::forms::Control*>{&lbLib, &cbLib, &ckLibProche})
        platform::EnableWindow(control->Handle(), free);
}

void KmlRowDialogs::EditLabel(int r)
{
    cUnMetre* row = RowTakeoff(r);
    if (!row)
        return;
    TableView.SelectCell(kLabel, r);
    FillLabelList(r);
    platform::SetWindowText(aeLibFixe, row->fixedLabel);
    // Called directly so that the controls fit the row's fixed label before the panel appears.
    aeLibFixeChange();
    if (RunPanel(panLib, u"Libellé de l'objet", u"Sélectionnez l'attribut servant de libellé") != 1)
        return;
    row->nearbyLabel = ckLibProche.Checked();
    // Without a selected item the former block and attribute stay in the row, while the nearby
    // option and the fixed label are stored in any case.
    if (lbLib.ItemIndex() >= 0) {
        row->labelBlock = cbLib.Text();
        row->labelAttribute = lbLib.Text();
    }
    row->fixedLabel = platform::GetWindowText(aeLibFixe);
    rowChanged_(r);
}

void KmlRowDialogs::EditSupplements(int r)
{
    cUnMetre* row = RowTakeoff(r);
    if (!row)
        return;
    TableView.SelectCell(kMore, r);
    // Must be set before the panel runs, because bColorierClick and the colouring grid find their
    // row through it.
    colouringRow_ = r;
    // The attribute list is filled here for its count alone, which enables the colouring button;
    // the measure items count too.
    FillAttributeList(r);
    platform::EnableWindow(bColorier.Handle(), cklAtt.Count() > 0);
    ck3D.SetChecked(row->mode3D);
    ckSol.SetChecked(row->extendToGround);
    platform::SetWindowText(aeRelatif, FormatDecimal(services_.decimalSeparator, 2, false, row->relativeHeight));
    platform::SetWindowText(aeNomCalque, row->folderName);
    ckModePlus.SetChecked(row->addPointZ);
    // Refusing this panel discards its own fields only. A colouring accepted through
    // bColorierClick is already in the row by then.
    if (RunPanel(panPlus, u"Suppléments", u"Suppléments") != 1)
        return;
    row->mode3D = ck3D.Checked();
    row->extendToGround = ckSol.Checked();
    row->relativeHeight =
        TextToFloat(services_.decimalSeparator, platform::GetWindowText(aeRelatif), row->relativeHeight);
    row->folderName = platform::GetWindowText(aeNomCalque);
    row->addPointZ = ckModePlus.Checked();
    rowChanged_(r);
}

void KmlRowDialogs::bColorierClick()
{
    cUnMetre* row = RowTakeoff(colouringRow_);
    if (!row)
        return;
    // The combo and the grid have to hold this row's data before the panel opens, since
    // StoreColouring later reads them back.
    inpColorierDialogCreated();
    const int answer = RunPanel(panColorier, u"Colorier suivant valeur d'un Champ",
                                u"Colorier suivant valeur d'un Champ", {{u"Effacer tout", kClearAll}});
    if (answer == 1)
        StoreColouring();
    else if (answer == kClearAll)
        row->colouring.clear();
    // Called for every answer, a refusal included, in which case the colouring is unchanged.
    rowChanged_(colouringRow_);
}

void KmlRowDialogs::inpColorierDialogCreated()
{
    const cUnMetre* row = RowTakeoff(colouringRow_);
    if (!row)
        return;
    // The layer table service is optional and is called with the row's layer before the column
    // names are listed.
    if (services_.toggleLayerTable)
        services_.toggleLayerTable(row->layer);
    cbAttColorier.Clear();
    for (const std::u16string& name : TableColumnNames(row->layer))
        cbAttColorier.Add(name, 0);
    // The column the colouring names, else the first.
    cbAttColorier.SetItemIndex(cbAttColorier.Count() > 0 ? 0 : -1);
    const std::u16string coloured = ColouringColumn(row->colouring);
    for (int i = 0; i < cbAttColorier.Count(); ++i)
        if (cbAttColorier.ItemText(i) == coloured)
            cbAttColorier.SetItemIndex(i);
    // Fills the grid for the column just chosen; with no columns the grid is not refilled.
    if (cbAttColorier.Count() > 0)
        cbAttColorierChange();
}

void KmlRowDialogs::cbAttColorierChange()
{
    const cUnMetre* row = RowTakeoff(colouringRow_);
    // Emptied before the tests, so a missing row or an empty combo does not leave the values of
    // another column on show.
    ResetKmlGrid(TableColorierView, kColouringColumns, 1);
    if (!row || cbAttColorier.ItemIndex() < 0)
        return;
    std::set<std::u16string> values; // sorted, each once
    // Without this service the grid stays without values. Combo item 0 is table column 1, hence
    // the + 1.
    if (services_.layerColumnValues)
        for (std::u16string& value : services_.layerColumnValues(row->layer, cbAttColorier.ItemIndex() + 1))
            values.insert(std::move(value));
    for (const std::u16string& value : values) {
        const int r = TableColorier.RowCount();
        TableColorier.SetRowCount(r + 1);
        // The value goes in first because ShowColouringRow reads it back to find the matching
        // entry.
        TableColorier.SetCell(kcValue, r, value);
        ShowColouringRow(r);
    }
    platform::SetFocus(TableColorierView.Handle());
}

void KmlRowDialogs::ShowColouringRow(int r)
{
    const cUnMetre* row = RowTakeoff(colouringRow_);
    // 0 means that the row's colouring has no entry for this value: the box is unticked and the
    // width shows "1", while the other cells show what the sub-style functions give for entry 0.
    const int n = FindSubStyle(row, std::u16string(TableColorier.Cell(kcValue, r)));
    TableColorier.SetCell(kcChecked, r, n != 0 ? StringGrid::kChecked : StringGrid::kUnchecked);
    SetSwatch(TableColorier, kcLineColour, r, GetSubStyleLineColour(row, n));
    TableColorier.SetCell(
        kcWidth, r, n == 0 ? u"1" : FormatDecimal(services_.decimalSeparator, -1, false, GetSubStyleWidth(row, n)));
    SetSwatch(TableColorier, kcFill, r, GetSubStyleFillColour(row, n));
    TableColorier.SetCell(kcOpacity, r, platform::FormatInteger(GetSubStyleOpacity(row, n)));
    TableColorier.SetCell(kcIcon, r, GetSubStyleIcon(row, n));
}

void KmlRowDialogs::StoreColouring()
{
    cUnMetre* row = RowTakeoff(colouringRow_);
    if (!row)
        return;
    std::vector<KmlColouringEntry> entries;
    // Grid row 0 is the header. Unticked values are left out, so clearing a tick removes that
    // value's entry from the stored colouring.
    for (int r = 1; r < TableColorier.RowCount(); ++r)
        if (TableColorier.Cell(kcChecked, r) == StringGrid::kChecked)
            entries.push_back(
                {std::u16string(TableColorier.Cell(kcValue, r)),
                 static_cast<int>(TableColorier.Object(kcLineColour, r)),
                 std::u16string(TableColorier.Cell(kcWidth, r)), static_cast<int>(TableColorier.Object(kcFill, r)),
                 std::u16string(TableColorier.Cell(kcOpacity, r)), std::u16string(TableColorier.Cell(kcIcon, r))});
    // The whole text is replaced, under the column now in the combo; entries stored for another
    // column are not kept.
    row->colouring = MakeColouringText(cbAttColorier.Text(), entries);
}

void KmlRowDialogs::TableColorierClickCell(int column, int r)
{
    // Clicks on the header row change nothing.
    if (r < 1)
        return;
    switch (column) {
    case kcChecked:
        TableColorier.ToggleCheckBox(kcChecked, r);
        break;
    case kcLineColour:
    case kcFill:
        // This only opens the selector over the cell. The chosen colour arrives later through
        // aeColColSelect, so the repaint below still shows the old one.
        OpenColourSelector(aeColCol, TableColorierView, column, r);
        break;
    case kcIcon:
        // The icon cell changes only when a picker exists and answers 1; otherwise the former name
        // stays.
        if (TFWImage* picker = services_.iconPicker;
            picker && picker->PickIcon(std::u16string(TableColorier.Cell(kcIcon, r))) == 1)
            TableColorier.SetCell(kcIcon, r, picker->ChosenName);
        break;
    default:
        break;
    }
    TableColorierView.Repaint();
}

void KmlRowDialogs::TableColorierGridHint(int column, int)
{
    // Indexed by column number, so the texts must keep the order of the kc columns, as
    // kColouringColumns does.
    static const char16_t* const kHints[kcColumnCount] = {
        u"Libellé de la valeur du champ",
        u"Cochez la case pour valider la définition",
        u"Couleur du trait",
        u"Epaisseur du trait",
        u"Couleur du fond (contours)",
        u"Opacité du fond de 0 à 100 % (contours)",
        u"Icone associée (ponctuels)",
    };
    if (column >= 0 && column < kcColumnCount)
        ShowStatusText(kHints[column]);
}

void KmlRowDialogs::aeColColSelect()
{
    // Hidden first, so the selector also disappears when the edited column is not one of the two
    // colour columns.
    aeColCol.Show(false);
    if (editColumn != kcLineColour && editColumn != kcFill)
        return;
    // The colour is stored with the cell of editColumn and editRow, where StoreColouring reads it
    // as the cell's object.
    SetSwatch(TableColorier, editColumn, editRow, aeColCol.Colour());
    TableColorierView.Repaint();
}
