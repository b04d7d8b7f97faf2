/*
 * Ties a layer's attribute grid to its drawing: rows carry entity handles, so a click in the grid
 * can highlight or select entities and a selection in the drawing can find its row. A
 * TableWindowList hands each window a number, which is stored on the layer and leads back to the
 * window. Open attaches the layer and installs the model before ShowTable fills the grid and
 * starts listening to the drawing. The grid asks the window, through callbacks set in the
 * constructor, for each cell's editor, number format, colours and validity, which come from the
 * layer's column definitions and the check markers.
 */
#include "app/tables/table_window.h"
#include "app/tables/table_window_top.h"

#include "app/commands/program_command.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/selection_set.h"
#include "app/model/table_cursor.h"
#include "app/model/text_fields.h"
#include "app/tables/table_window_services.h"

#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/ui/input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace table_window_detail {

constexpr int kHighlightColour = 255;

// A cell's object doubles as its check marker; -1 leaves the default fill for a cell without one.
int MarkerColour(std::intptr_t marker)
{
    switch (marker) {
    case TFSig::kMarkerDuplicate:
        return 16776385;
    case TFSig::kMarkerEmpty:
        return 13041617;
    case TFSig::kMarkerMultiple:
        return 127486;
    default:
        return -1;
    }
}

platform::forms::CellEditor EditorOfLetter(const std::u16string& letter)
{
    using platform::forms::CellEditor;
    static const std::map<std::u16string, CellEditor> editors = {
        {u"N", CellEditor::PositiveNumeric}, {u"I", CellEditor::Numeric},  {u"R", CellEditor::Float},
        {u"E", CellEditor::Float},           {u"D", CellEditor::Float},    {u"W", CellEditor::EditButton},
        {u"X", CellEditor::EditButton},      {u"B", CellEditor::CheckBox},
    };
    const auto found = editors.find(letter);
    return found == editors.end() ? CellEditor::Normal : found->second;
}

// These are the letters that EditorOfLetter maps to a numeric editor. Keep the two in step,
// because the width check covers only the letters listed here.
bool IsNumberLetter(const std::u16string& letter)
{
    return letter == u"N" || letter == u"I" || letter == u"R" || letter == u"E" || letter == u"D";
}

} // namespace table_window_detail

int TableWindowList::Enter(TFSig& window)
{
    // Numbers start at 1, which leaves 0 free for a layer without a window, as the destructor
    // writes it.
    byNumber_[++lastNumber_] = &window;
    return lastNumber_;
}

void TableWindowList::Leave(int number)
{
    const auto found = byNumber_.find(number);
    if (found == byNumber_.end())
        return;
    // The current window is cleared before its entry goes, so that DrawingSelected does not call a
    // window that has left.
    if (current_ == found->second)
        current_ = nullptr;
    byNumber_.erase(found);
}

TFSig* TableWindowList::OfLayer(KxHandle layer) const
{
    if (!layer)
        return nullptr;
    // The number stored on a layer can date from an earlier run or from before another window took
    // the layer, so the window found must also name this layer as its own.
    const auto found = byNumber_.find(cTable::AttachLayer(layer).GetSigWindow());
    return found != byNumber_.end() && found->second->Layer == layer ? found->second : nullptr;
}

void TableWindowList::ListColumnValues(KxHandle layer, int column, std::vector<std::u16string>& list) const
{
    if (const TFSig* window = OfLayer(layer))
        window->ListColumnValues(column, list);
}

void TableWindowList::DrawingSelected(KxHandle entity) const
{
    if (current_)
        current_->DrawingSelected(entity);
}

// Members are built in the order the class declares them: Form first, since the others need its
// handle, and windows_ before number_, whose initialiser enters the window in the list.
TFSig::TFSig(CommandView& view, TableWindowList& windows, TableWindowServices* services)
    : Form(u"FSig", u"FSig", 663, 397, platform::forms::MainFormWindow()),
      TableView(u"Table", Form.Handle(), Table),
      Controls(std::make_unique<TableWindowControls>(Form.Handle(), Table, *this)),
      Top(std::make_unique<TableWindowTop>(Form.Handle(), *this, *Controls)),
      stBar(u"stBar", Form.Handle()),
      Jauge(u"Jauge", stBar.Handle()),
      view_(view),
      windows_(windows),
      services_(services),
      number_(windows.Enter(*this))
{
    stBar.SetPanels({{u"", 200}, {u"", 100}});
    Jauge.SetBounds(302, 2, 150, 16);
    Jauge.Show(false);
    TableView.SetAlign(platform::forms::Align::Client);
    TableView.SetFilterRow(1);
    TableView.OnColumnSize = [](int) { return true; }; // every column, by dragging its title's border
    Form.Realign();
    TableView.OnClickCell = [this](int, int row) { RowClick(row); };
    TableView.OnFixedCellClick = [this](int column, int) {
        if (column == 0)
            ApplyGridSelection();
    };
    Form.OnActivate = [this] { Activate(); };
    Form.OnDeactivate = [this] { Deactivate(); };
    TableView.OnEditRefused = [this](int column, int, const std::u16string& text) { TellRefused(column, text); };
    // Title rows pass unchecked; in data rows a number too wide for its column is refused before
    // it is stored.
    Table.OnCellValidate = [this](int column, int row, const std::u16string& text) {
        return row < Table.FixedRows() || SizeRefusal(column, text).empty();
    };
    TableView.OnGetCellFill = [this](int column, int row) { return ColoursFor(column, row).fill; };
    TableView.OnGetCellTextColour = [this](int column, int row) { return ColoursFor(column, row).text; };
    TableView.OnGetFloatFormat = [this](int column, int row) { return FloatFormatFor(column, row); };
    Table.OnGetEditorType = [this](int column, int row) { return EditorFor(column, row); };
}

void TFSig::Listen(bool on)
{
    if (services_)
        services_->ListenToSelection(on);
}

TFSig::~TFSig()
{
    // Listening stops before the window leaves the list. The layer's number is reset only if it is
    // still this window's, since a later window may have attached itself and written its own.
    Listen(false);
    windows_.Leave(number_);
    if (Layer && cTable::AttachLayer(Layer).GetSigWindow() == number_)
        cTable::AttachLayer(Layer).SetSigWindow(0);
}

std::unique_ptr<TFSig> TFSig::Open(CommandView& view, TableWindowList& windows, TableWindowServices* services,
                                   KxHandle layer, int originCode, std::unique_ptr<cSIG> model)
{
    auto window = std::make_unique<TFSig>(view, windows, services);
    // The layer must be attached before ShowTable, which finds the window through the layer's
    // number, and the model must be in place because it fills the grid.
    window->AttachToLayer(layer);
    window->OriginCode = originCode;
    if (model)
        model->Owner = window.get();
    window->Model = std::move(model);
    window->ShowTable();
    return window;
}

void TFSig::AttachToLayer(KxHandle layer)
{
    Layer = layer;
    // Overwriting the number is what makes OfLayer stop finding an earlier window, although that
    // window still holds the same Layer.
    cTable::AttachLayer(layer).SetSigWindow(number_);
}

void TFSig::ShowTable()
{
    if (!Layer)
        return;
    // Cancelled, the window stays as it was, shown or not, with the rows it had; nothing is told:
    // the user asked for it.
    const std::u16string name = cTable::AttachLayer(Layer).GetName();
    // The long-work object is a temporary of this condition, so it is gone before the window is
    // shown.
    if (Model && !Model->FillGrid(Layer, Table, TableLongWork(services_, u"Remplissage de la table " + name).get()))
        return;
    TFSig* current = windows_.OfLayer(Layer);
    windows_.MakeCurrent(current);
    if (current)
        current->Form.SetCaption(u"TABLE : " + name);
    // Without a model the caption and the current window are updated, but the grid is not filled
    // and the form is not shown.
    if (!Model)
        return;
    // The identifiers' column is named like the others, in the window and in the files saved.
    Table.SetCell(0, 0, u"ID");
    Listen(true);
    Form.Show(true);
}

bool TFSig::ListsLayerAsItIs() const
{
    // Once sorted, the lists compare equal only when they hold the same handles the same number of
    // times, so an entity added, removed or listed twice since the fill gives false.
    std::vector<KxHandle> listed;
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row)
        listed.push_back(EntityOfRow(row));
    std::vector<KxHandle> live = cSIG::RowEntities(Layer);
    // The user may have sorted the rows.
    std::sort(listed.begin(), listed.end());
    std::sort(live.begin(), live.end());
    return listed == live;
}

void TFSig::Activate()
{
    windows_.MakeCurrent(this);
    if (Layer)
        cTable::AttachLayer(Layer).MakeCurrent();
    PutBool(nullptr, kxPropGlobalSelectByLayer, true);
    PutBool(nullptr, kxPropGlobalPickAdd, false);
    view_.Redraw();
    // The controls for generated values appear only in a window with this origin code; the form is
    // realigned afterwards to close or open their space.
    GenerateVisible = OriginCode == kSourceTableWindow;
    Controls->panControle.Show(GenerateVisible);
    Top->bGenere.Show(GenerateVisible);
    // Bottom-aligned controls stack by where they stand: the status bar stays the lowest.
    stBar.SetTop(Form.ClientHeight());
    Form.Realign();
}

void TFSig::Deactivate()
{
    view_.Redraw();
    PutBool(nullptr, kxPropGlobalSelectByLayer, false);
}

void TFSig::Hide()
{
    Listen(false);
    windows_.MakeCurrent(nullptr);
}

KxHandle TFSig::EntityOfRow(int row) const
{
    // The handle is stored as the integer object of the column 0 cell. Title rows give null, which
    // callers use to skip them; a row past the end is not checked for.
    return row >= Table.FixedRows() ? reinterpret_cast<KxHandle>(Table.Object(0, row)) : nullptr;
}

int TFSig::FindRow(KxHandle entity) const
{
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row)
        if (EntityOfRow(row) == entity)
            return row;
    // Row 0 holds the titles, so 0 can stand for an entity that has no row.
    return 0;
}

void TFSig::ListColumnValues(int column, std::vector<std::u16string>& list) const
{
    list.clear();
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row) {
        // Texts keep the order of their first appearance: B, A, B gives B, A.
        const std::u16string_view text = Table.Cell(column, row);
        if (std::find(list.begin(), list.end(), text) == list.end())
            list.emplace_back(text);
    }
}

int TFSig::ColumnValueNumber(int column) const
{
    // Definitions are read from 1 until the first empty one. Each starts with three characters of
    // number followed by the name: for a column titled Nom, a definition starting with 012Nom
    // answers 12. If those three characters are not wholly a number, the answer is -1.
    const TableColumns columns(Layer);
    for (int n = 1;; ++n) {
        const std::u16string& definition = columns.Definition(n);
        if (definition.empty())
            return -1;
        const std::u16string part1 = columns.Part(n, 1);
        if (TrimBlanks(part1.size() > 3 ? part1.substr(3) : u"") == Table.Cell(column, 0)) {
            size_t used = 0;
            const int number = static_cast<int>(platform::ParseInteger(definition.substr(0, 3), &used));
            return used == std::min<size_t>(3, definition.size()) && used > 0 ? number : -1;
        }
    }
}

bool TFSig::TypeValue(int column, int row, const std::u16string& text)
{
    if (Table.EditCell(column, row, text))
        return true;
    TellRefused(column, text);
    return false;
}

void TFSig::TellRefused(int column, const std::u16string& text)
{
    // The reason is worked out again from the text, since the refusal itself brings none; a value
    // refused for another cause is told without brackets.
    const std::u16string reason = SizeRefusal(column, text);
    view_.ShowMessage(u"Valeur refusée pour la colonne " + std::u16string(Table.Cell(column, 0)) + u" : " + text +
                      (reason.empty() ? u"" : u" (" + reason + u")"));
}

std::u16string TFSig::SizeRefusal(int column, const std::u16string& text) const
{
    if (column < 1 || text.empty() || !table_window_detail::IsNumberLetter(cSIG::GetColumnFormat(Layer, column)))
        return {};
    // The size text reads as width and decimals: 8.2 means 8 characters in all, 2 of them
    // decimals.
    const std::u16string size = cSIG::GetColumnSizeText(Layer, column);
    const int width = platform::ParseInt(GetField(size, 1, u"."));
    const int decimals = platform::ParseInt(GetField(size, 2, u"."));
    std::u16string number = text;
    std::replace(number.begin(), number.end(), u',', u'.');
    size_t used = 0;
    const double value = platform::ParseDouble(number, &used);
    // Text that is not wholly a number, or a column without a width, gets no size refusal; this
    // check judges width alone.
    if (width <= 0 || used != number.size() || !std::isfinite(value))
        return {};
    // The digits before the point, the sign and the decimals with their point must fit the width.
    const double whole = std::floor(std::abs(value));
    // Values below 1 count one digit for their leading zero, which also keeps log10 away from 0.
    // For 1000, log10 gives 3, hence 4 digits.
    const int digits = whole < 1 ? 1 : static_cast<int>(std::floor(std::log10(whole))) + 1;
    // For 8.2, a positive number has 8 - 3 = 5 places before the point, so 123456 is refused. A
    // negative one has 4, so -1234.5 fits.
    const int room = width - (value < 0 ? 1 : 0) - (decimals > 0 ? decimals + 1 : 0);
    if (digits <= room)
        return {};
    return room > 0 ? platform::FormatInteger(room) + u" chiffre(s) au plus avant la virgule"
                    : u"la colonne ne tient aucun chiffre avant la virgule";
}

void TFSig::RowClick(int row)
{
    const KxHandle entity = EntityOfRow(row);
    if (!entity)
        return;
    // Clearing first keeps a single entity highlighted, whichever row was clicked before.
    Highlight.Clear();
    Highlight.AddEntity(entity, table_window_detail::kHighlightColour, 2);
    view_.Redraw();
}

void TFSig::DrawingSelected(KxHandle entity)
{
    // Without this test, the selection sent out by ApplyGridSelection could come back here and
    // replace the user's selected rows with a single one.
    if (applyingSelection_ || Table.RowCount() <= Table.FixedRows())
        return;
    const int row = FindRow(entity);
    if (!row)
        return;
    TableView.ScrollToMiddle(row);
    TableView.SelectRow(row);
    RowClick(row);
}

void TFSig::SelectAll()
{
    // Entities are added to the drawing's selection; what was selected before is not cleared.
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row)
        cEnt(EntityOfRow(row)).Select(true);
    view_.Redraw();
}

int TFSig::ApplyGridSelection()
{
    // The rows are read before the drawing's selection changes, and the flag goes up before Clear
    // so that it covers deselection as well as selection.
    const std::vector<int> rows = TableView.SelectedRows();
    applyingSelection_ = true;
    Selection.Clear();
    Selection.SetBlock(view_.FirstBlock());
    for (int row : rows)
        if (const KxHandle entity = EntityOfRow(row))
            Selection.Append(entity);
    Selection.SelectInBlock(true);
    applyingSelection_ = false;
    view_.Redraw();
    // The text colour of column 0 depends on the drawing's selection, so the grid has to be
    // painted again.
    TableView.Repaint();
    platform::SetFocus(TableView.Handle());
    // This counts selected rows, including one that has no entity and was left out of the
    // selection.
    return static_cast<int>(rows.size());
}

bool TFSig::JumpToEntity(int id)
{
    // The id is compared with the number in column 0, so the search works whatever order the rows
    // are sorted in.
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row)
        if (Table.Integer(0, row) == id) {
            TableView.ScrollToMiddle(row);
            TableView.SelectRow(row);
            return true;
        }
    return false;
}

bool TFSig::GeneratePointValues()
{
    // The values replace what the points held: the user agrees first.
    const platform::MessageAnswer answer = platform::ShowMessageBox(
        {nullptr, u"Remplacer les valeurs ICO et IAN de tous les points du calque par des valeurs aléatoires ?",
         Form.Caption(), platform::MessageIcon::Question, platform::MessageButtons::YesNo});
    if (answer != platform::MessageAnswer::Yes)
        return false;
    std::mt19937 random(std::random_device{}());
    cSelect points;
    // The points come from the layer's entities in the drawing's first block, not from the grid,
    // whose cells are left as they are here.
    points.LoadAll(view_.FirstBlock(), Layer, false);
    for (int i = 0; i < points.Count(); ++i) {
        cEnt point(points.Get(i));
        if (point.GetType() != kxEntPoint)
            continue;
        // Both bounds are included: ICO is a whole number from 0 to 19, IAN one from 0 to 399
        // written with three decimals, such as 250.000.
        point.SetXDataValue(u"ICO", platform::FormatInteger(std::uniform_int_distribution<int>(0, 19)(random)));
        point.PutXDataValue(u"IAN",
                            platform::FormatDoubleW(std::uniform_int_distribution<int>(0, 399)(random), 'f', 3));
    }
    return true;
}

platform::forms::CellEditor TFSig::EditorFor(int column, int row) const
{
    // Column 0 holds the identifier and has no column definition, so it is kept away from the
    // format lookup.
    if (column < 1 || row < Table.FixedRows())
        return platform::forms::CellEditor::Normal;
    return table_window_detail::EditorOfLetter(cSIG::GetColumnFormat(Layer, column));
}

std::u16string TFSig::FloatFormatFor(int column, int row) const
{
    // Only R columns get a format; E and D columns use the same float editor but show their text
    // as typed.
    if (column < 1 || row < Table.FixedRows() || cSIG::GetColumnFormat(Layer, column) != u"R")
        return u"";
    // A size of 8.2 gives %0.2f, while one without decimals falls back on three, %0.3f.
    const std::u16string decimals = GetField(cSIG::GetColumnSizeText(Layer, column), 2, u".");
    return u"%0." + (decimals.empty() ? std::u16string(u"3") : decimals) + u"f";
}

TFSig::CellColours TFSig::ColoursFor(int column, int row) const
{
    CellColours colours;
    if (row < 1)
        return colours;
    // Column 0 shows selection through its text colour, asked of the entity at each call; the
    // other columns show check markers through their fill, so the two do not compete for a cell.
    if (column == 0)
        colours.text = cEnt(EntityOfRow(row)).IsSelected() ? table_window_detail::kHighlightColour : -1;
    else
        colours.fill = table_window_detail::MarkerColour(Table.Object(column, row));
    return colours;
}
