// The take-off window's actions on the rows of its lines: selecting them in the drawing, telling
// their details, highlighting and zooming to them, moving one row's objects onto another's
// properties and erasing a row's objects.
#include "app/takeoff/takeoff_window.h"

#include "app/model/engine_api.h"
#include "app/model/entity.h"
#include "app/model/highlight_painter.h"
#include "app/model/program_command.h"
#include "app/takeoff/takeoff.h"

#include "platform/core/number_text.h"

#include <cstdint>

namespace takeoff_window_rows_detail {

// Engine window commands: the view's selection emptied, the view zoomed on its selection.
constexpr int kClearSelection = 129;
constexpr int kZoomSelection = 406;
constexpr int kHighlightColour = 255, kHighlightWidth = 2;

} // namespace takeoff_window_rows_detail

// Switches the current row on or off. The count is read after the switch, so that the label does
// not tell the earlier selection.
void TFormMetre::aSelectExecute()
{
    cUnMetre* row = CurrentRow();
    if (!row)
        return;
    row->SetSelected(!row->IsSelected());
    lbSelection.SetCaption(u"Sélection  :" + platform::FormatInteger(windowSelection_.Count()));
    TMetreView.Repaint();
    view_.Redraw();
}

// Empties the selection at each level in turn: the window's own, the rows' states, the marks in
// the grid and the grid's selected line.
void TFormMetre::aDesectionneExecute()
{
    windowSelection_.Clear();
    // The block is set again after the clearing, before the rows are switched off.
    windowSelection_.SetBlock(measuredBlock_);
    UnselectEveryRow();
    // Starts after the fixed lines, so the headings keep their cells.
    for (int line = TMetre.FixedRows(); line < TMetre.RowCount(); ++line)
        TMetre.SetCell(kImage, line, u"");
    TMetreView.SelectRow(-1);
    view_.Redraw();
}

// Goes through the take-off's rows, not the grid's lines, and repaints nothing:
// aDesectionneExecute and UnselectAllRows each do that once afterwards.
void TFormMetre::UnselectEveryRow()
{
    for (int i = 0; i < takeoff_.GetRowCount(); ++i)
        takeoff_.GetRow(i)->SetSelected(false);
}

// Besides switching the rows off, has the engine empty the view's selection, which
// aDesectionneExecute does not ask of it.
void TFormMetre::UnselectAllRows()
{
    UnselectEveryRow();
    EngineApi::kxWndExeCommand(view_.Window(), takeoff_window_rows_detail::kClearSelection, 0);
    view_.Redraw();
    TMetreView.Repaint();
}

// Tells the same fields as a line of Button2Click's file. The ID is the row's address in memory,
// so it tells rows apart only while they exist.
void TFormMetre::aInfoExecute()
{
    const cUnMetre* row = CurrentRow();
    if (!row)
        return;
    view_.ShowMessage(u"#Ligne  : " + platform::FormatInteger(TMetreView.SelectedRow()) + u"\nID  : " +
                      platform::FormatInteger(static_cast<long long>(reinterpret_cast<std::uintptr_t>(row))) +
                      u"\nLAYER  :  " + row->GetLayerName() + u"\nTYPE  : " + row->GetTypeLabel() + u"\nBLOCK : " +
                      row->GetBlockName() + u"\nTYPE DE LIGNE : " + row->GetLineTypeName() + u"\nCOULEUR  : " +
                      platform::FormatInteger(row->colour) + u"\nEPAISSEUR  : " + Number(row->width) + u"\nNOMBRE : " +
                      platform::FormatInteger(row->GetCount()) + u"\nLONGUEUR : " + Number(row->GetLength()) +
                      u"\nSURFACE : " + Number(row->GetArea()));
}

void TFormMetre::zSelExecute()
{
    EngineApi::kxWndExeCommand(view_.Window(), takeoff_window_rows_detail::kZoomSelection, 0);
}

void TFormMetre::aDrawExecute()
{
    const cUnMetre* row = CurrentRow();
    cLPaint* highlights = view_.Highlights();
    if (!row || !highlights)
        return;
    highlights->AddSelection(&row->Entities(), takeoff_window_rows_detail::kHighlightColour,
                             takeoff_window_rows_detail::kHighlightWidth);
    view_.Redraw();
}

// First half of a transfer: the source is remembered until TransferToRow takes it. A refusal
// forgets it, and a click with no current row also drops a source chosen earlier.
void TFormMetre::Fusionne1Click()
{
    TransferSourceRow = CurrentRow();
    if (TransferSourceRow && !Ask(u"Cliquez sur le Metre en réception,\nOn continue"))
        TransferSourceRow = nullptr;
}

// Second half of a transfer; does nothing when no source is waiting.
void TFormMetre::TransferToRow(cUnMetre* target)
{
    cUnMetre* source = TransferSourceRow;
    if (!source)
        return;
    // Forgotten before any check or question, so each start gives one attempt: a refusal or a
    // stale row does not leave the transfer pending.
    TransferSourceRow = nullptr;
    // The take-off may have been computed again from elsewhere since the transfer began.
    if (takeoff_.IndexOfRow(source) < 0 || takeoff_.IndexOfRow(target) < 0) {
        // Both pointers are only looked up in the take-off until here, not followed, as their rows
        // may be gone. The grid is filled again to show the rows that exist now.
        Refill();
        return;
    }
    const auto names = [](const cUnMetre& row) {
        return row.GetLayerName() + u"  " + row.GetLineTypeName() + u"  " + row.GetBlockName() + u" .....\n";
    };
    // The question is built from both rows before the merge; neither row is touched after it, and
    // the grid is refilled even on a refusal.
    if (Ask(u"La sélection de " + platform::FormatInteger(source->Entities().Count()) + u"\n" + names(*source) +
            u"Seront copiés dans \n" + names(*target) + u" On continue ?"))
        view_.ShowMessage(platform::FormatInteger(takeoff_.MergeRows(source, target)));
    Refill();
    view_.Redraw();
}

void TFormMetre::Supprimer1Click()
{
    cUnMetre* row = CurrentRow();
    if (!row ||
        !Ask(u"On supprime les " + platform::FormatInteger(row->Entities().Count()) + u" Objets de la sélection ?"))
        return;
    // The objects are erased first, while the row that lists them still exists.
    for (int i = 0; i < row->Entities().Count(); ++i)
        cEnt(row->Entities().Get(i)).Erase(1);
    // Done before DeleteRow: a pending transfer would otherwise keep a pointer to a deleted row.
    if (TransferSourceRow == row)
        TransferSourceRow = nullptr;
    takeoff_.DeleteRow(row);
    Refill();
    view_.Redraw();
}
