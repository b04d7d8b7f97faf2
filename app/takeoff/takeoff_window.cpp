/*
 * Shows the take-off's rows in a grid and turns clicks and menu choices on its lines into changes
 * of the rows, their objects and the drawing's view. A line finds its row through the index in its
 * ID cell, so whatever makes, merges or drops rows has to refill the grid before lines are used
 * again. The rows belong to the take-off and the window only borrows pointers to them. A transfer
 * takes two user actions: a menu choice keeps the source row, and the next click on a data line
 * gives the target.
 */
#include "app/takeoff/takeoff_window.h"

#include "app/commands/program_command.h"
#include "app/desktop/drawing_folder.h"
#include "app/desktop/info_message.h"
#include "app/desktop/long_work.h"
#include "app/model/engine_api.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/highlight_painter.h"
#include "app/model/table_cursor.h"
#include "app/tables/grid_save_dialog.h"
#include "app/takeoff/takeoff.h"
#include "app/takeoff/takeoff_row_texts.h"

#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/file_dialog.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace takeoff_window_detail {

// One width per value of the Column enumeration, in its order; ApplyColumnWidths skips the grouped
// column.
constexpr int kDesignWidths[TFormMetre::kColumns] = {30, 112, 53, 80, 49, 36, 37, 60, 64, 64, 64};
// These titles also serve as keys: the swatch and the cell editors recognise their column by its
// title, because column numbers shift while the grid is grouped. Changing a title here means
// changing it there too.
constexpr const char16_t* kHeaders[TFormMetre::kColumns] = {
    u"", u"Layer", u"Type", u"Bloc", u"Ligne", u"Coul.", u"Epaisseur", u"Nbre", u"Long.", u"Surface", u"ID"};
constexpr int kMoneyGreen = platform::Rgb(192, 220, 192);
constexpr int kRed = platform::Rgb(255, 0, 0);
// Both must stay equal to their entries in kHeaders, or the pick lists no longer open.
constexpr char16_t kLineTypeTitle[] = u"Ligne", kBlockTitle[] = u"Bloc";

// Engine window commands: the view's selection emptied, the view zoomed on its selection.
constexpr int kHighlightColour = 255, kHighlightWidth = 2;

using platform::forms::GridFileFormat;

// No library writes the old binary workbook: the Excel entry writes an .xlsx workbook.
constexpr char16_t kSaveFilter[] = u"Fichier Texte (*.TXT)|*.TXT|Tableau EXCEL (*.XLSX)|*.XLSX|Document WORD "
                                   u"(*.DOC)|*.DOC|Fichier CSV (*.CSV)|*.CSV|Fichier HTML (*.HTM)|*.HTM";
// Same order as the filter's entries, text first and HTML last; keep the two lists in step. The
// .DOC entry is written as RTF.
constexpr GridSaveEntry kSaveEntries[] = {
    {u".TXT", GridFileFormat::Text}, {u".xlsx", GridFileFormat::Workbook}, {u".DOC", GridFileFormat::Rtf},
    {u".CSV", GridFileFormat::Csv},  {u".HTM", GridFileFormat::Html},
};
constexpr char16_t kRowsFile[] = u"Metre.Txt";

// Deleter handed over with the window in ShowForm, so the delete is compiled here, where
// TFormMetre is a complete type.
void DeleteWindow(TFormMetre* window)
{
    delete window;
}

} // namespace takeoff_window_detail

// Does nothing before a block has been measured. When shown already holds a window, that one is
// displayed again, with its grid as it was left, and no second one is made.
void cMetre::ShowForm(CommandView& view, platform::Window* owner, TFormMetre*& shown, const LongWorkStarter& works)
{
    if (!measuredBlock)
        return;
    if (!shown) {
        window = {new TFormMetre(view, *this, measuredBlock, owner, shown, works), takeoff_window_detail::DeleteWindow};
        // The take-off owns the window; shown is only a pointer to it, which the window's
        // destructor resets.
        shown = window.get();
    }
    shown->Show();
}

// Members are built in the order the class declares them, whatever the order written here. The
// grid TMetre and the Form must precede the controls that take them, panBas its children, and
// Actions the five references into it.
TFormMetre::TFormMetre(CommandView& view, cMetre& takeoff, KxHandle block, platform::Window* owner, TFormMetre*& shown,
                       LongWorkStarter works)
    : Form(u"FormMetre", u"Metre", 840, 480, owner),
      panBas(u"panBas", Form.Handle()),
      ckLayer(u"ckLayer", panBas.Handle(), u"Par Layer"),
      ckBloc(u"ckBloc", panBas.Handle(), u"Par Bloc"),
      ckLigne(u"ckLigne", panBas.Handle(), u"Par Type de Ligne"),
      ckCouleur(u"ckCouleur", panBas.Handle(), u"Par Couleur"),
      ckEpaisseur(u"ckEpaisseur", panBas.Handle(), u"Par Épaisseur"),
      ckContract(u"ckContract", panBas.Handle(), u"Développer"),
      ckGroupe(u"ckGroupe", panBas.Handle(), u"Grouper"),
      bCalcul(u"bCalcul", panBas.Handle(), u"Calcul"),
      bInfo(u"bInfo", panBas.Handle(), u"Informations"),
      Button2(u"Button2", panBas.Handle(), u"Export texte"),
      SpeedButton3(u"SpeedButton3", panBas.Handle(), u"Sauvegarde du Métré"),
      lbSelection(u"lbSelection", panBas.Handle(), u"Sélection :"),
      StatusBar1(u"StatusBar1", Form.Handle()),
      TMetreView(u"TMetre", Form.Handle(), TMetre),
      aSelect(Actions.Add({.name = u"aSelect",
                           .caption = u"Ajoute/Enleve à la sélection",
                           .hint = u"Localiser  la Sélectionn les objets"})),
      aDesectionne(Actions.Add({.name = u"aDesectionne", .caption = u"Déselectionne"})),
      aInfo(Actions.Add({.name = u"aInfo", .caption = u"Informations", .hint = u"Informations détaillées"})),
      zSel(Actions.Add({.name = u"zSel", .caption = u"Zoom sur sélection", .hint = u"Zoom sur la sélection"})),
      aDraw(Actions.Add({.name = u"aDraw", .caption = u"Sélection Draw", .autoCheck = true})),
      view_(view),
      shown_(shown),
      works_(std::move(works)),
      takeoff_(takeoff),
      measuredBlock_(block),
      windowSelection_(block)
{
    BuildControls();
}

TFormMetre::~TFormMetre()
{
    // Another window may have been registered in shown meanwhile; only this window's own entry is
    // cleared.
    if (shown_ == this)
        shown_ = nullptr;
}

// Called once, from the constructor. The handlers capture this, which stays valid because the
// window can be neither copied nor moved.
void TFormMetre::BuildControls()
{
    using platform::forms::Align;
    panBas.SetAlign(Align::Bottom);
    panBas.SetHeight(70);
    StatusBar1.SetAlign(Align::Bottom);
    StatusBar1.SetPanels({{.width = 840}});
    TMetreView.SetAlign(Align::Client);
    int left = 8;
    for (platform::forms::CheckBox* box :
         {&ckLayer, &ckBloc, &ckLigne, &ckCouleur, &ckEpaisseur, &ckContract, &ckGroupe}) {
        // Boxes start every 116 pixels from 8: the seventh runs from 704 to 816 and still fits the
        // window's width of 840.
        box->SetBounds(left, 6, 112, 22);
        // The five grouping boxes thus start in agreement with TakeoffGrouping, whose defaults are
        // all 1.
        box->SetChecked(true);
        left += 116;
    }
    left = 8;
    for (platform::forms::Control* control :
         std::initializer_list<platform::forms::Control*>{&bCalcul, &bInfo, &Button2, &SpeedButton3, &lbSelection}) {
        control->SetBounds(left, 38, 130, 25);
        left += 136;
    }
    Form.Realign();

    bCalcul.OnClick = [this] { bCalculClick(); };
    bInfo.OnClick = [this] { aInfo.Execute(); };
    Button2.OnClick = [this] { Button2Click(); };
    SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
    ckContract.OnClick = [this] { ckContractClick(); };
    ckGroupe.OnClick = [this] { ckGroupeClick(); };
    aSelect.OnExecute = [this](platform::forms::Action&) { aSelectExecute(); };
    aDesectionne.OnExecute = [this](platform::forms::Action&) { aDesectionneExecute(); };
    aInfo.OnExecute = [this](platform::forms::Action&) { aInfoExecute(); };
    zSel.OnExecute = [this](platform::forms::Action&) { zSelExecute(); };
    aDraw.OnExecute = [this](platform::forms::Action&) { aDrawExecute(); };
    for (platform::forms::Action* action : {&aSelect, &aDesectionne, &aInfo, &zSel, &aDraw})
        PopupMenu1.Add({.action = action});
    PopupMenu1.Add({.name = u"Fusionne1", .caption = u"Transférer", .onClick = [this] { Fusionne1Click(); }});
    PopupMenu1.Add({.name = u"Supprimer1", .caption = u"Supprimer", .onClick = [this] { Supprimer1Click(); }});

    TMetreView.OnClickCell = [this](int column, int line) { TMetreClickCell(column, line); };
    // The image column is a fixed one: its clicks come as clicks on fixed cells.
    TMetreView.OnFixedCellClick = [this](int column, int line) {
        if (line >= TMetre.FixedRows())
            TMetreClickCell(column, line);
        else
            TMetreFixedCellClick(column, line);
    };
    TMetre.OnGetEditorType = [this](int column, int line) { return TMetreGetEditorType(column, line); };
    TMetre.OnGetEditorItems = [this](int column, int) { return EditorItems(column); };
    TMetreView.SetFilterDropDowns(true);
    TMetreView.OnFilterSelect = [this](int, const std::u16string&) { UnselectAllRows(); };
    TMetreView.OnContextPopup = [this](int, int, platform::Point screen) {
        PopupMenu1.Popup(screen, TMetreView.Handle());
    };
    TMetreView.OnGetCellFill = [this](int, int line) { return TMetreGetCellColor(line).fill; };
    // The numbers past the colour column stand against the right edge.
    TMetreView.OnGetCellAlignment = [](int column, int) {
        return column > kColour ? platform::draw_text::kRight : platform::draw_text::kLeft;
    };
    TMetreView.OnGetCellTextColour = [this](int, int line) { return TMetreGetCellColor(line).text; };
    TMetreView.OnDrawCellPicture = [this](platform::Canvas& canvas, int column, int line, const platform::Rect& box) {
        // The inclusion picture: a ticked box for a row taken into account, an empty grey one for a
        // row switched off.
        const int image = TMetre.Integer(kImage, line);
        if (column == kImage && line >= TMetre.FixedRows() && (image == kIncludedImage || image == kExcludedImage)) {
            // The box is at most 13 high and keeps 4 pixels of the cell free: in a cell 20 high,
            // side is 13, top lies 3 below the cell's edge and 17 is returned.
            const int side = std::min(13, box.Height() - 4);
            const int top = box.top + (box.Height() - side) / 2;
            platform::DrawCheckMark(canvas, {box.left + 3, top, box.left + 3 + side, top + side},
                                    image == kIncludedImage ? 1 : 0, false, image == kIncludedImage);
            return side + 4;
        }
        const int colour = SwatchColour(column, line);
        // Only negative values mean no swatch; black is 0 and must still be painted.
        if (colour >= 0)
            canvas.FillRect(SwatchBox(box), platform::Brush::SolidColor(static_cast<platform::Color>(colour)));
        return 0;
    };
    // Closing keeps the window for the next showing.
    Form.OnClose = [this] {
        Form.Show(false);
        return false;
    };
}

void TFormMetre::Show()
{
    // Filling comes before showing, and costs nothing when the grid is already filled.
    FillGrid();
    Form.Show(true);
}

// The grid, the details message and the text export all write their numbers through here, so they
// agree with one another.
std::u16string TFormMetre::Number(double value) const
{
    return view_.DecimalText(value, 3);
}

// Any answer other than Yes counts as a refusal.
bool TFormMetre::Ask(const std::u16string& question) const
{
    return platform::ShowMessageBox({Form.Handle(), question, kProgramTitle, platform::MessageIcon::Question,
                                     platform::MessageButtons::YesNo}) == platform::MessageAnswer::Yes;
}

void TFormMetre::FillGrid()
{
    if (gridFilled_)
        return;
    TMetre.Clear();
    TMetre.SetColumnCount(kColumns);
    TMetre.SetRowCount(2);
    for (int column = 0; column < kColumns; ++column)
        TMetre.SetCell(column, 0, takeoff_window_detail::kHeaders[column]);
    if (!takeoff_.GetRowCount())
        view_.ShowMessage(u"Aucune donnée dans le dessin");
    for (int i = 0; i < takeoff_.GetRowCount(); ++i) {
        const cUnMetre& row = *takeoff_.GetRow(i);
        const int line = TMetre.RowCount() - 1;
        TMetre.SetObject(kImage, line, reinterpret_cast<std::intptr_t>(&row));
        TMetre.SetInteger(kImage, line, row.IsIncluded() ? kIncludedImage : kExcludedImage);
        TMetre.SetCell(kLayer, line, row.GetLayerName());
        TMetre.SetCell(kType, line, row.GetTypeLabel());
        TMetre.SetCell(kBlock, line, row.GetBlockName());
        TMetre.SetCell(kLineType, line, row.GetLineTypeName());
        TMetre.SetCell(kColour, line, platform::FormatInteger(row.colour));
        TMetre.SetCell(kWidth, line, Number(row.width));
        TMetre.SetCell(kCount, line, platform::FormatInteger(row.GetCount()));
        TMetre.SetCell(kLength, line, Number(row.GetLength()));
        TMetre.SetCell(kArea, line, Number(row.GetArea()));
        // The row's index in the take-off, by which RowOfGridLine finds it again; the line number
        // cannot serve, as grouping and filtering change which row stands where.
        TMetre.SetCell(kId, line, platform::FormatInteger(i));
        TMetre.SetRowCount(line + 2);
    }
    // Without rows, the title and one blank line remain; the blank line has no ID and so leads to
    // no row.
    if (TMetre.RowCount() > 2)
        TMetre.RemoveRow(TMetre.RowCount() - 1);
    ApplyColumnWidths();
    gridFilled_ = true;
    TMetreView.Repaint();
}

// The view numbers its columns without the grouped one, hence the separate counter: grouped on
// kLayer, view column 1 gets the 53 of the type column.
void TFormMetre::ApplyColumnWidths()
{
    int shown = 0;
    for (int column = 0; column < kColumns; ++column)
        if (column != TMetre.GroupColumn())
            TMetreView.SetColumnWidth(shown++, takeoff_window_detail::kDesignWidths[column]);
}

void TFormMetre::Refill()
{
    // Without this reset FillGrid would return at once and leave the old rows on display.
    gridFilled_ = false;
    FillGrid();
}

int TFormMetre::IdColumn() const
{
    // GroupColumn is negative while nothing is grouped. Grouped on kLayer, which is 1, the ID
    // moves from column 10 to 9.
    return TMetre.GroupColumn() >= 0 && TMetre.GroupColumn() < kId ? kId - 1 : kId;
}

cUnMetre* TFormMetre::RowOfGridLine(int line) const
{
    const std::u16string_view id = TMetre.Cell(IdColumn(), line);
    size_t consumed = 0;
    const long long index = platform::ParseInteger(id, &consumed);
    // The whole cell has to be a number: "12a" stops after 2 of 3 characters and gives no row, and
    // neither does an empty cell or a title line.
    if (id.empty() || consumed != id.size() || line < TMetre.FixedRows())
        return nullptr;
    return takeoff_.GetRow(static_cast<int>(index));
}

cUnMetre* TFormMetre::CurrentRow() const
{
    return RowOfGridLine(TMetreView.SelectedRow());
}

void TFormMetre::bCalculClick()
{
    // Copies just the grouping part of the take-off, to be put back if the computation is
    // cancelled. The boxes have to be stored before Compute, which is given no grouping as an
    // argument.
    const TakeoffGrouping grouping = takeoff_;
    takeoff_.byLayer = ckLayer.Checked();
    takeoff_.byBlock = ckBloc.Checked();
    takeoff_.byLineType = ckLigne.Checked();
    takeoff_.byColour = ckCouleur.Checked();
    takeoff_.byWidth = ckEpaisseur.Checked();
    // Cancelled, the take-off, its grouping, the grid and the selection stay as they were; nothing
    // is told: the user asked for it.
    if (!takeoff_.Compute(measuredBlock_, nullptr, *BeginLongWork(works_, u"Calcul du métré"))) {
        static_cast<TakeoffGrouping&>(takeoff_) = grouping;
        return;
    }
    windowSelection_.SetBlock(measuredBlock_);
    windowSelection_.Clear();
    // The rows are made anew: a transfer cannot outlive its source.
    TransferSourceRow = nullptr;
    Refill();
}

void TFormMetre::TMetreClickCell(int column, int line)
{
    cUnMetre* row = RowOfGridLine(line);
    if (!row)
        return;
    // Label and ID are copied now because the transfer below may merge rows and refill the grid;
    // after it, neither row nor the cell can be relied on for the status text.
    const std::u16string label = row->GetTypeLabel();
    const std::u16string id(TMetre.Cell(IdColumn(), line));
    if (column == kImage) {
        row->SetIncluded(!row->IsIncluded());
        TMetre.SetInteger(kImage, line, row->IsIncluded() ? kIncludedImage : kExcludedImage);
        TMetreView.Repaint();
        // SetIncluded has also unselected the row's entities, so the drawing changes along with
        // the grid.
        view_.Redraw();
    }
    // Runs for a click in any column, the inclusion column too, and returns at once when no
    // transfer was begun.
    TransferToRow(row);
    const std::u16string current = platform::FormatInteger(TMetreView.SelectedRow());
    StatusBar1.SetPanelText(
        0, current + u"\\" + current + u"  " + platform::FormatInteger(line) + u"  " + id + u"//   " + label + u"   /");
}

void TFormMetre::ckContractClick()
{
    TMetre.ExpandAllGroups(ckContract.Checked());
    TMetreView.Repaint();
}

void TFormMetre::ckGroupeClick()
{
    // Ungrouping first returns the columns to their places in the enumeration, so that kLayer
    // names the layer column again.
    TMetre.Ungroup();
    if (ckGroupe.Checked()) {
        TMetre.GroupOn(kLayer);
        // The groups open or closed as "Développer" says.
        TMetre.ExpandAllGroups(ckContract.Checked());
    }
    // Grouping changes which view column shows which grid column, so the widths have to be dealt
    // out again.
    ApplyColumnWidths();
    TMetreView.Repaint();
}

void TFormMetre::TMetreFixedCellClick(int column, int line)
{
    if (line != 0)
        return;
    // The box is set first because ckContractClick reads it to open or close the groups.
    ckContract.SetChecked(column == kImage ? !ckContract.Checked() : true);
    ckContractClick();
}

TFormMetre::CellColours TFormMetre::TMetreGetCellColor(int line) const
{
    const cUnMetre* row = RowOfGridLine(line);
    if (!row)
        return {};
    CellColours colours{static_cast<int>(platform::kText), -1};
    if (row->IsSelected())
        colours = {takeoff_window_detail::kRed, takeoff_window_detail::kMoneyGreen};
    // Comes last so that grey wins over red, while the fill stays: a row switched off and then
    // selected shows grey text on green.
    if (!row->IsIncluded())
        colours.text = static_cast<int>(platform::kGrayText);
    return colours;
}

int TFormMetre::SwatchColour(int column, int line) const
{
    const cUnMetre* row = RowOfGridLine(line);
    // Tested by title, since the column's number is one lower while the grid is grouped by layer.
    if (!row || TMetre.Cell(column, 0) != u"Coul.")
        return -1;
    return row->KeyColourRgb();
}

platform::Rect TFormMetre::SwatchBox(const platform::Rect& cell)
{
    // Ten pixels wide and 3 short of the cell's top and bottom: a cell from (100, 40) down to 60
    // gives 105, 43, 115, 57.
    return {cell.left + 5, cell.top + 3, cell.left + 15, cell.bottom - 3};
}

platform::forms::CellEditor TFormMetre::TMetreGetEditorType(int column, int line) const
{
    const std::u16string_view title = TMetre.Cell(column, 0);
    const bool listed = title == takeoff_window_detail::kLineTypeTitle || title == takeoff_window_detail::kBlockTitle;
    return line >= TMetre.FixedRows() && listed ? platform::forms::CellEditor::PickList
                                                : platform::forms::CellEditor::Normal;
}

// Every column but "Ligne" gets the block names; TMetreGetEditorType offers a list for "Ligne" and
// "Bloc" alone, so no other column should ask.
std::vector<std::u16string> TFormMetre::EditorItems(int column) const
{
    const bool lineTypes = TMetre.Cell(column, 0) == takeoff_window_detail::kLineTypeTitle;
    std::vector<std::u16string> names;
    if (lineTypes)
        names.emplace_back();
    cTable table;
    if (lineTypes)
        table.InitLinetypes();
    else
        table.InitBlocks();
    // The record only ends the loop; the name is read from the cursor, which stands on that same
    // record.
    for (KxHandle record = table.First(view_.Drawing()); record; record = table.Next(view_.Drawing()))
        names.push_back(table.GetName());
    return names;
}

void TFormMetre::aSelectExecute()
{
    cUnMetre* row = CurrentRow();
    if (!row)
        return;
    // Works on the row's own entity list, so other rows keep their selection and several can be
    // selected together.
    row->SetSelected(!row->IsSelected());
    lbSelection.SetCaption(u"Sélection  :" + platform::FormatInteger(windowSelection_.Count()));
    TMetreView.Repaint();
    view_.Redraw();
}

void TFormMetre::aDesectionneExecute()
{
    windowSelection_.Clear();
    windowSelection_.SetBlock(measuredBlock_);
    UnselectEveryRow();
    for (int line = TMetre.FixedRows(); line < TMetre.RowCount(); ++line)
        TMetre.SetCell(kImage, line, u"");
    TMetreView.SelectRow(-1);
    view_.Redraw();
}

// Goes through the take-off instead of the grid, so rows hidden by a filter are unselected as
// well.
void TFormMetre::UnselectEveryRow()
{
    for (int i = 0; i < takeoff_.GetRowCount(); ++i)
        takeoff_.GetRow(i)->SetSelected(false);
}

void TFormMetre::UnselectAllRows()
{
    UnselectEveryRow();
    // The loop above reaches only entities held by rows; this command also drops whatever else is
    // selected in the view.
    EngineApi::kxWndExeCommand(view_.Window(), kxCmdClearSelection, 0);
    view_.Redraw();
    TMetreView.Repaint();
}

void TFormMetre::aInfoExecute()
{
    const cUnMetre* row = CurrentRow();
    if (!row)
        return;
    view_.ShowMessage(u"#Ligne  : " + platform::FormatInteger(TMetreView.SelectedRow()) + u"\nID  : " +
                      platform::FormatInteger(static_cast<long long>(reinterpret_cast<std::uintptr_t>(row))) +
                      DescribeRow(*row, u"\n", [this](double value) { return Number(value); }));
}

void TFormMetre::zSelExecute()
{
    // Zooms on what is selected in the view, not on the current line; a row has to be selected
    // first to be zoomed on.
    EngineApi::kxWndExeCommand(view_.Window(), kxCmdZoomSelection, 0);
}

void TFormMetre::aDrawExecute()
{
    const cUnMetre* row = CurrentRow();
    cLPaint* highlights = view_.Highlights();
    // The view may have no highlight painter; the action then does nothing, as without a current
    // row.
    if (!row || !highlights)
        return;
    highlights->AddSelection(&row->Entities(), takeoff_window_detail::kHighlightColour,
                             takeoff_window_detail::kHighlightWidth);
    view_.Redraw();
}

void TFormMetre::Fusionne1Click()
{
    TransferSourceRow = CurrentRow();
    // Remembers which making of the rows the source pointer belongs to, so that TransferPending
    // can tell after a new computation that the pointer is stale.
    transferRowsMade_ = takeoff_.RowsMade();
    if (TransferSourceRow && !Ask(u"Cliquez sur le Metre en réception,\nOn continue"))
        TransferSourceRow = nullptr;
}

bool TFormMetre::TransferPending() const
{
    // Computed again from elsewhere since the transfer began, the take-off has freed its source:
    // the address may name another row now.
    return TransferSourceRow != nullptr && transferRowsMade_ == takeoff_.RowsMade();
}

void TFormMetre::TransferToRow(cUnMetre* target)
{
    if (!TransferSourceRow)
        return;
    // Read before the exchange, which empties the pointer TransferPending tests. Clearing the
    // source up front makes each transfer a single try: refused, stale or done, it is over.
    const bool pending = TransferPending();
    cUnMetre* source = std::exchange(TransferSourceRow, nullptr);
    // The source must not be touched on this path, as it may have been freed. The grid still shows
    // the earlier rows, so it is refilled and the user has to begin again.
    if (!pending || takeoff_.IndexOfRow(target) < 0) {
        Refill();
        return;
    }
    const auto names = [](const cUnMetre& row) {
        return row.GetLayerName() + u"  " + row.GetLineTypeName() + u"  " + row.GetBlockName() + u" .....\n";
    };
    if (Ask(u"La sélection de " + platform::FormatInteger(source->Entities().Count()) + u"\n" + names(*source) +
            u"Seront copiés dans \n" + names(*target) + u" On continue ?"))
        view_.ShowMessage(platform::FormatInteger(takeoff_.MergeRows(source, target)));
    // Refills after a refusal too. From here on source and target may no longer exist.
    Refill();
    view_.Redraw();
}

void TFormMetre::Supprimer1Click()
{
    cUnMetre* row = CurrentRow();
    if (!row ||
        !Ask(u"On supprime les " + platform::FormatInteger(row->Entities().Count()) + u" Objets de la sélection ?"))
        return;
    // The objects are erased while the row still lives, because its list is what names them;
    // DeleteRow comes after.
    for (int i = 0; i < row->Entities().Count(); ++i)
        cEnt(row->Entities().Get(i)).Erase(1);
    // Dropping the row would leave a waiting transfer with a dangling source, and RowsMade need
    // not reveal it.
    if (TransferSourceRow == row)
        TransferSourceRow = nullptr;
    takeoff_.DeleteRow(row);
    Refill();
    view_.Redraw();
}

void TFormMetre::SpeedButton3Click()
{
    Form.Show(false);
    // Saves the grid itself, so texts edited in its cells go into the file; "Export texte" writes
    // the take-off's rows instead and knows nothing of such edits.
    const GridSaveResult saved = SaveGridThroughDialog(TMetre,
                                                       {.owner = Form.Handle(),
                                                        .title = u"Sauvegarde Métré",
                                                        .filter = takeoff_window_detail::kSaveFilter,
                                                        .folder = InDrawingFolder({}, view_.Drawing()).folder,
                                                        .entries = takeoff_window_detail::kSaveEntries,
                                                        .htmlTitle = Form.Caption(),
                                                        .ownFiles = {},
                                                        .writeOwn = {}});
    if (const std::u16string told = GridSaveMessage(saved); !told.empty())
        view_.ShowMessage(told);
    // No path returns earlier, so the window hidden above comes back after a cancelled or failed
    // save as well.
    Form.Show(true);
}

void TFormMetre::Button2Click()
{
    const auto folder = platform::BrowseForFolder(Form.Handle(), u"Dossier du fichier Metre.Txt", u"");
    if (!folder)
        return;
    // The name is fixed, so a Metre.Txt already in that folder is replaced without a question.
    const std::u16string path = *folder + u"/" + takeoff_window_detail::kRowsFile;
    if (!WriteTakeoffRows(takeoff_, path, [this](double value) { return Number(value); }))
        view_.ShowMessage(u"Création de " + path + u" impossible");
}
