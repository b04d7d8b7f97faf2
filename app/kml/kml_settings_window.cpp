/*
 * Runs the KML settings table over the rows of a take-off: fills it, takes the user's edits and
 * starts the transfers. On showing, FormShow opens a style file, which leads to RecomputeTakeoff,
 * then LoadStyleTable, then ShowRow for the rows. An edit goes the other way: the cell changes
 * first, TableCellValidate copies the cells into the take-off row, and ShowRow draws the row again
 * from there. The table holds bare pointers to take-off rows, so it must be emptied before the
 * take-off is computed again. closed_ tells ShowModal that the window went while it was still
 * being filled.
 */
#include "app/kml/kml_settings_window.h"

#include "app/desktop/info_message.h"
#include "app/gis/coordinate_converter.h"
#include "app/kml/icon_picker.h"
#include "app/model/decimal_text.h"
#include "app/model/engine_api.h"
#include "app/model/table_cursor.h"
#include "app/model/text_fields.h"
#include "app/takeoff/takeoff.h"

#include "platform/core/number_text.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace kml_settings_window_detail {

using platform::forms::Align;
using platform::forms::StringGrid;

constexpr int kSilver = platform::Rgb(192, 192, 192);
constexpr int kTeal = platform::Rgb(0, 128, 128);
constexpr int kBlue = platform::Rgb(0, 0, 255);
constexpr int kPurple = platform::Rgb(128, 0, 128);
constexpr int kSwatchOutline = platform::Rgb(192, 192, 192);

// The order here is the order of the column constants, and the number beside each title is its
// width.
constexpr KmlColumnTitle kColumns[TFKML::kColumnCount] = {
    {u"", 20},     {u"Layer", 200}, {u"Style", 100},  {u"Epais", 35},      {u"Coul", 25},
    {u"Ok", 25},   {u"Vis", 25},    {u"Libellé", 80}, {u"Couleur", 40},    {u"Epais.", 40},
    {u"Fond", 40}, {u"Opac.", 40},  {u"+", 25},       {u"Attributs", 200}, {u"Icone", 150},
};

// The geometry class a filter item shows beside class 5, which no filter hides; 0 for "Tous".
constexpr int kFilterClass[] = {0, 1, 2, 4, 3};

std::u16string YesNo(bool on)
{
    return on ? u"Oui" : u"Non";
}

} // namespace kml_settings_window_detail

using namespace kml_settings_window_detail;

// A fixed label wins over the rest. Otherwise the block is named only for a nearby label: block A
// with attribute NUM gives "PR=A\NUM" when nearby, and just "\NUM" when not.
std::u16string KmlLabelCellText(const KmlRowStyle& style)
{
    if (!style.fixedLabel.empty())
        return u"FIXE=" + style.fixedLabel;
    return (style.nearbyLabel ? u"PR=" + style.labelBlock : u"") + u"\\" + style.labelAttribute;
}

// Follows the pattern of the label cell without a fixed text, so the backslash is there even when
// both parts are empty.
std::u16string KmlAttributeCellText(const KmlRowStyle& style)
{
    return (style.nearbyAttributes ? u"PR=" + style.attributeBlock : u"") + u"\\" + style.attributeList;
}

std::u16string KmlRowSummary(const cUnMetre& row, char16_t decimalSeparator)
{
    const int geometry = row.GetGeomClass();
    static const char16_t* const kWhat[] = {u"CONTOUR\n", u"LIGNE\n", u"PONCTUEL\n", u"TEXTE\n"};
    static const char16_t* const kKind[] = {u"SURFACIQUE\n", u"LINEAIRE\n", u"PONCTUEL\n", u"TEXTE\n"};
    // The two tables of words have entries for classes 1 to 4 only. Class 5 and anything else get
    // no heading, which keeps the index geometry - 1 within bounds.
    const bool known = geometry >= 1 && geometry <= 4;
    std::u16string text = known ? kWhat[geometry - 1] : u"";
    text += u"Layer : " + row.GetLayerName() + u"\n";
    text += known ? kKind[geometry - 1] : u"";
    const std::u16string block = row.GetBlockName();
    text += block.empty() ? u"Style : " + row.GetLineTypeName() + u"\n\n" : u"Bloc : " + block + u"\n\n";
    text += row.transfer ? u"TRANSFERE\n" : u"Non transféré\n";
    text += u"Calque : " + row.folderName + u"\n";
    text += u"Visible : " + YesNo(row.visible != 0) + u"\n";
    // The fixed text is reported only when no label block is set; with a block, the block and
    // attribute are shown even if a fixed text exists.
    if (!row.fixedLabel.empty() && row.labelBlock.empty())
        text += u"Libellé FIXE : " + row.fixedLabel + u"\n";
    else
        text += std::u16string(u"Libelle : \n") + (row.nearbyLabel ? u"    Bloc PROCHE : " : u"    Bloc : ") +
            row.labelBlock + u"\n     Att : " + row.labelAttribute + u"\n";
    text += u"Couleur : " + platform::FormatInteger(row.lineColour) + u"\n";
    text += u"Epaisseur : " + FormatDecimal(decimalSeparator, 1, false, row.lineWidth) + u"\n";
    text += u"Fond  : " + platform::FormatInteger(row.fillColour) + u"\n";
    text += u"Opacité : " + platform::FormatInteger(row.fillOpacity) + u"\n";
    text += u"Attributs : \n";
    text += row.nearbyAttributes
        ? u"     Bloc PROCHE : " + row.attributeBlock + u"\n     Att : " + row.attributeList + u"\n"
        : u"     Bloc : " + row.attributeBlock + u"\n      Att : " + row.attributeList + u"\n";
    text += u"Icone : " + row.icon + u"\n";
    text += u"3D : " + YesNo(row.mode3D) + u"\n";
    text += row.extendToGround ? u"Etendre au sol : Oui\n" : u"Etendre au Sol : Non\n";
    text += u"\nNombre d'objets : " + platform::FormatInteger(row.GetCount());
    return text;
}

// The bases are built before the members, which sets two rules here. The services are moved into
// the first dialogs base, so from then on only services_ may be read, and the files base gets
// exported directly because takeoff is not yet bound. The two callbacks capture this and must not
// run until construction is done.
TFKML::TFKML(platform::Window* owner, cMetre& exported, KmlWindowServices services)
    : KmlRowDialogs(owner, std::move(services), [this](int row) { ShowRow(row); }),
      KmlSettingsFiles(*this, services_.generalFolder, services_.decimalSeparator, exported,
                       [this] { RecomputeTakeoff(); }),
      takeoff(exported)
{
    ConnectControls();
    if (services_.loadCloudFolder)
        services_.loadCloudFolder();
    // Records that the window went, whoever closed it, and returns true to let the closing go on.
    Form.OnClose = [this] {
        closed_ = true;
        return true;
    };
}

void TFKML::ConnectControls()
{
    fAffichage.OnExecute = [this](platform::forms::Action&) { fAffichageClick(); };
    cbSysSource.OnChange = [this] { AdvComboBox1Change(); };
    cbType.OnChange = [this] { cbTypeChange(); };
    Button3.OnClick = [this] { Button3Click(); };
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
    BitBtn3.OnClick = [this] { BitBtn3Click(); };
    TableView.OnClickCell = [this](int column, int row) { TableClickCell(column, row); };
    TableView.OnFixedCellClick = [this](int column, int row) { TableClickCell(column, row); };
    TableView.OnGetCellFill = [this](int column, int row) {
        // The colour columns paint themselves with the RGB value kept as the cell's object, but
        // only where TableGetCellColor gives no background. A greyed fill cell of a line therefore
        // stays grey, whatever colour it holds.
        const int fill = TableGetCellColor(column, row).fill;
        if (fill < 0 && (column == kLineColour || column == kFill) && RowTakeoff(row))
            return static_cast<int>(Table.Object(column, row));
        return fill;
    };
    TableView.OnPointerOverCell = [this](int column, int row) { TableGridHint(column, row); };
    TableView.OnGetCellTextColour = [this](int column, int row) { return TableGetCellColor(column, row).font; };
    // The key colour's swatch: its column is a fixed one, which the grid fills with its own face.
    TableView.OnDrawCellPicture = [this](platform::Canvas& canvas, int column, int row, const platform::Rect& box) {
        const cUnMetre* taken = RowTakeoff(row);
        // Below 8 pixels there is no room for a framed swatch, which also covers the column when
        // LoadStyleTable sets its width to 0.
        if (column != kKeyColour || !taken || box.right - box.left < 8)
            return 0;
        // The outline is a full rectangle with the colour laid one pixel inside it. A box from 0
        // to 25 across gives an outline from 3 to 21 and a colour from 4 to 20.
        const platform::Rect swatch{box.left + 3, box.top + 3, box.right - 4, box.bottom - 4};
        canvas.FillRect(swatch, platform::Brush::SolidColor(static_cast<platform::Color>(kSwatchOutline)));
        canvas.FillRect({swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1},
                        platform::Brush::SolidColor(static_cast<platform::Color>(taken->KeyColourRgb())));
        return 0;
    };
    Table.OnGetEditorType = [this](int column, int row) { return TableGetEditorType(column, row); };
    Table.OnCellEdited = [this](int column, int row, const std::u16string&) { TableCellValidate(column, row); };
    // The handler already in place is copied into pick before the new one replaces it. It has to
    // run first, so that aeColorSelect finds the colour just chosen.
    aeColor.OnChange = [this, pick = aeColor.OnChange] {
        pick();
        aeColorSelect();
    };
}

// Gives null when there is no drawing, so callers test the handle before they select or count
// objects through it.
KxHandle TFKML::ModelSpace() const
{
    const KxHandle drawing = Drawing();
    return drawing ? EngineApi::kxDrwGetFirstObject(drawing, cTable::kBlock) : nullptr;
}

// The window is shown and filled before the owner is disabled. If filling it closed the window,
// the method returns at once, with the owner still enabled and no loop started.
void TFKML::ShowModal()
{
    Form.Show(true);
    FormShow();
    if (closed_)
        return;
    platform::Window* owner = platform::GetOwner(Form.Handle());
    if (owner)
        platform::EnableWindow(owner, false);
    // The loop is handed a flag that stays false, so its end has to come from the form's window
    // and not from this condition.
    const bool never = false;
    platform::RunNestedLoop(never, Form.Handle());
    if (owner)
        platform::EnableWindow(owner, true);
}

// Keeps the drawing's selection before anything else, because a click in the table replaces it and
// BitBtn2Click needs it back. The style file comes last, since opening it fills the table and may
// close the window.
void TFKML::FormShow()
{
    const KxHandle modelSpace = ModelSpace();
    shownSelection = cSelect(modelSpace);
    if (modelSpace)
        shownSelection.LoadSelected(modelSpace);
    cbSysSource.Clear();
    if (services_.converter) {
        std::vector<GeoConversion::SystemEntry> systems;
        services_.converter->FillSystemList(systems);
        for (const auto& [text, index] : systems)
            cbSysSource.Add(text, index);
        SelectSystemInList(services_.converter->GetSourceName());
        // The source is set again from the text of the list, so that the converter and the list
        // agree even when the names differed after the underscore or no entry matched.
        services_.converter->SetSource(cbSysSource.Text());
    }
    fOuvrirClick();
}

void TFKML::SelectSystemInList(const std::u16string& name)
{
    // Names are compared by what stands before the first underscore, without outer blanks: "ABC
    // _1" and "ABC_2" both give "ABC". A name without an underscore is compared whole. The first
    // match is taken, and without one the list is left as it was.
    const auto key = [](const std::u16string& text) { return TrimBlanks(text.substr(0, text.find(u'_'))); };
    const std::u16string wanted = key(name);
    for (int i = 0; i < cbSysSource.Count(); ++i)
        if (key(cbSysSource.ItemText(i)) == wanted) {
            cbSysSource.SetItemIndex(i);
            return;
        }
}

void TFKML::AdvComboBox1Change()
{
    if (services_.converter)
        services_.converter->SetSource(cbSysSource.Text());
    // Moves the keyboard to the table, so that the next keys do not go on changing the system in
    // the list.
    platform::SetFocus(TableView.Handle());
}

// Needs a style file already open and a take-off already computed. It reads each row's settings
// into the take-off row itself, and the table is then drawn from those rows.
void TFKML::LoadStyleTable()
{
    ResetKmlGrid(TableView, kColumns, 2);
    // A key the take-off does not group by has its column narrowed to nothing; this comes after
    // the reset, which sets the widths.
    if (!takeoff.byWidth)
        TableView.SetColumnWidth(kKeyWidth, 0);
    if (!takeoff.byColour)
        TableView.SetColumnWidth(kKeyColour, 0);
    const TakeoffGrouping codes = takeoff;
    for (int i = 0; i < takeoff.GetRowCount(); ++i) {
        cUnMetre* row = takeoff.GetRow(i);
        const int last = Table.RowCount() - 1;
        // The cell keeps the address of the take-off row and does not own it, so it is valid only
        // until the next Compute.
        Table.SetObject(kKind, last, reinterpret_cast<std::intptr_t>(row));
        styleFile->ReadRowStyle(KmlReadSection(*styleFile, *row, codes), row->GetLayerName(), *row);
        // Each pass fills the last row and adds a blank one after it. From a header and one blank
        // row, three take-off rows bring the count to 5, and removing the last blank leaves 4.
        // With no take-off rows the single blank row stays.
        Table.SetRowCount(last + 2);
    }
    if (Table.RowCount() > 2)
        Table.RemoveRow(Table.RowCount() - 1);
    // The filter goes back to its first item, so that rows just loaded are not hidden by an
    // earlier choice.
    cbType.SetItemIndex(0);
    ShowAllRows();
    platform::SetWindowText(Label1, u"Table : " + FileNameWithoutFolder(styleFile->FileName()));
}

// Redraws one table row from its take-off row and overwrites what the cells held, so an edit must
// have reached the take-off row before this runs. Rows without a take-off row are left alone.
void TFKML::ShowRow(int r)
{
    cUnMetre* row = RowTakeoff(r);
    if (!row)
        return;
    const int geometry = row->GetGeomClass();
    Table.SetInteger(kKind, r, geometry);
    Table.SetCell(kKind, r, geometry == 5 ? u"" : platform::FormatInteger(geometry));
    Table.SetCell(kOk, r, row->transfer ? StringGrid::kChecked : StringGrid::kUnchecked);
    // An item index of -1, nothing chosen, counts as 0, which hides nothing and keeps the array
    // index valid.
    const int filter = std::max(0, cbType.ItemIndex());
    // The items are not in class order: item 3 stands for class 4 and item 4 for class 3. With
    // item 3 chosen, a row of class 4 or 5 stays and one of class 1, 2 or 3 is hidden.
    TableView.SetRowHidden(r, geometry != 5 && filter != 0 && kFilterClass[filter] != geometry);

    Table.SetCell(kStyle, r,
                  geometry == 1 || geometry == 2 || geometry == 4 ? row->GetLineTypeName()
                      : geometry == 3                             ? row->GetBlockName()
                                                                  : u"");
    Table.SetCell(kKeyWidth, r,
                  geometry == 1 || geometry == 2 ? FormatDecimal(services_.decimalSeparator, 2, false, row->width)
                                                 : u"");
    SetSwatch(Table, kKeyColour, r, row->colour);
    Table.SetCell(kLayer, r, row->GetLayerName());
    // The number kept as the cell's object is what TableCellValidate and the save read back; the
    // Oui or Non text is for display.
    Table.SetObject(kVisible, r, row->visible);
    Table.SetCell(kVisible, r, YesNo(row->visible != 0));
    SetSwatch(Table, kLineColour, r, row->lineColour);
    // The width is shown without its fraction, so 2.7 appears as 2.
    Table.SetCell(kLineWidth, r, platform::FormatInteger(static_cast<int>(std::trunc(row->lineWidth))));
    SetSwatch(Table, kFill, r, row->fillColour);
    Table.SetInteger(kOpacity, r, row->fillOpacity);
    Table.SetCell(kOpacity, r, platform::FormatInteger(row->fillOpacity));
    Table.SetCell(kMore, r, u">>");
    Table.SetCell(kAttributes, r, KmlAttributeCellText(*row));
    Table.SetCell(kLabel, r, KmlLabelCellText(*row));
    Table.SetCell(kIcon, r, row->icon);
    TableView.Repaint();
}

void TFKML::ShowAllRows()
{
    for (int r = 1; r < Table.RowCount(); ++r)
        ShowRow(r);
}

void TFKML::cbTypeChange()
{
    ShowAllRows();
}

// From the tick column on, cells can be edited, except the fill of classes 2 to 4.
// TableCellValidate and the colour click both rely on this test.
bool TFKML::TableCanEditCell(int column, int row) const
{
    const cUnMetre* takeoffRow = RowTakeoff(row);
    if (!takeoffRow || column < kOk)
        return false;
    const int geometry = takeoffRow->GetGeomClass();
    return !(column == kFill && geometry >= 2 && geometry <= 4);
}

platform::forms::CellEditor TFKML::TableGetEditorType(int column, int row) const
{
    using platform::forms::CellEditor;
    if (!RowTakeoff(row))
        return CellEditor::Normal;
    switch (column) {
    case kOk:
        return CellEditor::CheckBox;
    case kLineWidth:
    case kOpacity:
        return CellEditor::PositiveNumeric;
    default:
        return CellEditor::Normal;
    }
}

// Reads the whole table row, not just the column given, so the other cells must already hold
// current values. The closing ShowRow then puts the corrected values on screen.
void TFKML::TableCellValidate(int column, int r)
{
    cUnMetre* row = RowTakeoff(r);
    if (!row)
        return;
    if (!TableCanEditCell(column, r)) {
        // What was typed into a cell that takes no edit goes.
        ShowRow(r);
        return;
    }
    row->transfer = Table.Cell(kOk, r) == StringGrid::kChecked;
    // The spin editors keep their values within their ranges.
    const double opacity = TextToFloat(services_.decimalSeparator, Table.Cell(kOpacity, r), 0);
    // The fraction is dropped first, then the range applied: 40.9 becomes 40 and 150 becomes 100.
    row->fillOpacity = std::clamp(static_cast<int>(opacity), 0, 100);
    row->visible = static_cast<int>(Table.Object(kVisible, r));
    row->lineColour = static_cast<int>(Table.Object(kLineColour, r));
    row->fillColour = static_cast<int>(Table.Object(kFill, r));
    const double width = TextToFloat(services_.decimalSeparator, Table.Cell(kLineWidth, r), 0);
    // Zero is kept as a width of its own, and other values are brought into 1 to 50: 0.5 becomes 1
    // and 80 becomes 50.
    row->lineWidth = width == 0 ? 0 : std::clamp(width, 1.0, 50.0);
    row->icon = Table.Cell(kIcon, r);
    ShowRow(r);
}

// Replaces the drawing's selection with the row's objects. The row must have a take-off row, as it
// is used without a test; TableClickCell checks this first.
void TFKML::SelectRowObjects(int r)
{
    const KxHandle modelSpace = ModelSpace();
    if (modelSpace)
        EngineApi::kxBlockUnselect(modelSpace);
    cSelect objects = RowTakeoff(r)->Entities();
    objects.SelectInBlock(true);
    if (services_.redraw)
        services_.redraw();
}

void TFKML::TableClickCell(int column, int r)
{
    cUnMetre* row = RowTakeoff(r);
    if (!row)
        return;
    TableView.SelectCell(column, r);
    switch (column) {
    case kKind:
        SelectRowObjects(r);
        ShowInfoMessage(KmlRowSummary(*row, services_.decimalSeparator), u"");
        break;
    case kLayer:
        SelectRowObjects(r);
        break;
    case kOk:
        // A click ticks or clears the box, and the row follows at once.
        Table.ToggleCheckBox(kOk, r);
        break;
    case kVisible:
        // Flips the number between 0 and 1. TableCellValidate then copies it to the take-off row
        // and has the text redrawn to match.
        Table.SetObject(kVisible, r, Table.Object(kVisible, r) == 0 ? 1 : 0);
        TableCellValidate(kVisible, r);
        break;
    case kLabel:
        EditLabel(r);
        break;
    case kLineColour:
    case kFill: {
        if (!TableCanEditCell(column, r))
            break;
        // The selector answers later, through aeColorSelect, which finds the cell again by
        // editColumn and editRow.
        OpenColourSelector(aeColor, TableView, column, r);
        break;
    }
    case kMore:
        EditSupplements(r);
        break;
    case kAttributes:
        EditAttributes(r);
        break;
    case kIcon:
        // Without a picker, or with an answer other than 1, the icon stays as it is. A chosen name
        // goes into the cell first because TableCellValidate takes it from there.
        if (TFWImage* picker = services_.iconPicker;
            picker && picker->PickIcon(std::u16string(Table.Cell(kIcon, r))) == 1) {
            Table.SetCell(kIcon, r, picker->ChosenName);
            TableCellValidate(kIcon, r);
        }
        break;
    default:
        break;
    }
}

void TFKML::aeColorSelect()
{
    aeColor.Show(false);
    if (editColumn != kLineColour && editColumn != kFill)
        return;
    // The colour has to be in the cell before the validation, which reads it from the cell's
    // object.
    SetSwatch(Table, editColumn, editRow, aeColor.Colour());
    TableCellValidate(editColumn, editRow);
    TableView.SelectRow(editRow);
}

// Grey marks the cells that do not apply: the fill of a line, and the fill and opacity of points
// and texts. For these last two the font is blue when the row has a block name and purple when it
// has none.
TFKML::CellColours TFKML::TableGetCellColor(int column, int r) const
{
    const cUnMetre* row = RowTakeoff(r);
    if (!row)
        return {};
    const int geometry = row->GetGeomClass();
    if (geometry == 2)
        return {kTeal, column == kFill ? kSilver : -1};
    if (geometry == 3 || geometry == 4)
        return {row->GetBlockName().empty() ? kPurple : kBlue, column == kFill || column == kOpacity ? kSilver : -1};
    return {};
}

void TFKML::TableGridHint(int column, int row)
{
    static constexpr std::pair<int, const char16_t*> kHints[] = {
        {kLayer, u"Cliquez pour voir la sélection"},
        {kOk, u"Cochez la case si les données seront transférées"},
        {kVisible, u"Visibilité au chargement"},
        {kLabel, u"Indiquez les attributs à afficher pour l'objet"},
        {kLineColour, u"Sélectionnez la couleur du trait"},
        {kLineWidth, u"Indiquez l'épaissuer du trait (1 a 50)"},
        {kFill, u"Sélectionnez la couleur de fond pour les surfaciques"},
        {kOpacity, u"Précisez l'opacité de la trame (0 aucune trame a 100)"},
        {kMore, u"Options supplémentaires 3D, Nom layer, ..."},
        {kAttributes, u"Donnez la liste des attributs à transférer"},
        {kIcon, u"Sélectionnez une icone pour les ponctuels"},
    };
    if (!RowTakeoff(row) || column < kLayer)
        return;
    const auto hint =
        std::find_if(std::begin(kHints), std::end(kHints), [column](const auto& pair) { return pair.first == column; });
    // A column without a hint, such as the style, clears the status bar, so the text of the cell
    // left before does not linger.
    ShowStatus(hint == std::end(kHints) ? u"" : hint->second);
}

void TFKML::BitBtn3Click()
{
    RunExport(false);
}

// Puts back the selection kept by FormShow, dropping what clicks in the table have selected since,
// and exports only if it holds something.
void TFKML::BitBtn2Click()
{
    if (const KxHandle modelSpace = ModelSpace())
        EngineApi::kxBlockUnselect(modelSpace);
    shownSelection.SelectInBlock(true);
    if (shownSelection.Count() > 0)
        RunExport(true);
    else
        ShowInfoMessage(u"Aucune sélection", u"");
}

void TFKML::RunExport(bool selectionOnly)
{
    if (services_.runExport)
        services_.runExport(*this, selectionOnly);
}

void TFKML::Button3Click()
{
    if (services_.showTakeoff)
        services_.showTakeoff(takeoff);
}

platform::Window* TFKML::OwnerWindow() const
{
    return Form.Handle();
}

std::u16string TFKML::SourceSystemText() const
{
    return cbSysSource.Text();
}

int TFKML::StyleRowCount() const
{
    return ShownRowCount();
}

bool TFKML::StyleRowChecked(int row) const
{
    return RowTicked(row);
}

std::u16string TFKML::StyleRowIconCell(int row) const
{
    return std::u16string(Table.Cell(kIcon, row));
}

void TFKML::ShowProgress(bool shown, int position, int maximum)
{
    Jauge.Show(shown);
    Jauge.SetMax(maximum);
    Jauge.SetPosition(position);
}

void TFKML::ShowStatus(std::u16string_view text)
{
    ShowStatusText(text);
}

void TFKML::fAffichageClick()
{
    if (RunPanel(panAffiche, u"Filtre d'affichage", u"Affichage par ...") == 1)
        RecomputeTakeoff();
}

// Sets closed_ before closing, so that ShowModal, which may still be inside FormShow, sees it and
// does not start its loop.
void TFKML::CloseForLackOfDrawing()
{
    ShowInfoMessage(u"Aucun dessin !", u"");
    closed_ = true;
    Form.Close();
}

// The grouping must be on the take-off before Compute uses it, and the rows are loaded last. An
// empty model space or a result of 0 closes the window instead. Layer and block are grouped by in
// all cases; the other three follow the tick boxes.
void TFKML::RecomputeTakeoff()
{
    const KxHandle modelSpace = ModelSpace();
    if (!modelSpace || cTable::AttachBlock(modelSpace).GetEntityCount() == 0) {
        CloseForLackOfDrawing();
        return;
    }
    takeoff.byLayer = 1;
    takeoff.byLineType = ckLigne.Checked() ? 1 : 0;
    takeoff.byColour = ckCouleur.Checked() ? 1 : 0;
    takeoff.byBlock = 1;
    takeoff.byWidth = ckEpaisseur.Checked() ? 1 : 0;
    // The rows the table points at are about to go.
    Table.SetRowCount(1);
    if (takeoff.Compute(modelSpace, nullptr) == 0) {
        CloseForLackOfDrawing();
        return;
    }
    LoadStyleTable();
}

std::u16string TFKML::IconReferenceFolder() const
{
    return services_.iconPicker ? services_.iconPicker->IconReferenceFolder() : std::u16string();
}
