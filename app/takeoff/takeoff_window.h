#pragma once
// The take-off window "Metre": the rows of a quantity take-off of model space in a grid, one line per
// row (its layer, type label, block, line type, colour, width, count, length, area and index). From
// it the user recomputes the take-off with the grouping ticked, switches rows off and on, selects and
// highlights a row's objects in the drawing, moves the objects of one row onto the properties of
// another, erases a row's objects and saves the grid or the rows as files.
//
// The window belongs to the take-off it was made on and goes with it; it is the program's take-off
// window meanwhile (TakeoffWindow).
#include "app/desktop/long_work.h"
#include "app/model/selection_set.h"

#include "platform/forms/action.h"
#include "platform/forms/button.h"
#include "platform/forms/control.h"
#include "platform/forms/label.h"
#include "platform/forms/menus.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_view.h"

#include <string>
#include <vector>

class CommandView;
class cMetre;
class cUnMetre;

class TFormMetre {
public:
    // The grid's columns.
    enum Column { kImage, kLayer, kType, kBlock, kLineType, kColour, kWidth, kCount, kLength, kArea, kId, kColumns };
    // The image of column 0: a row that counts, or one switched off.
    static constexpr int kIncludedImage = 6;
    static constexpr int kExcludedImage = 5;

    // A window on the take-off, computing over the block; the view shows the drawing and the works show
    // the computations. It is the program's take-off window, kept in shown, until it goes.
    TFormMetre(CommandView& view, cMetre& takeoff, KxHandle block, platform::Window* owner, TFormMetre*& shown,
               LongWorkStarter works);
    ~TFormMetre();
    TFormMetre(const TFormMetre&) = delete;
    TFormMetre& operator=(const TFormMetre&) = delete;

    cMetre& WindowTakeoff() const { return takeoff_; }
    // Shows the window, filling the grid when it was never filled.
    void Show();
    // The grid anew from the take-off's rows, unless it shows them already.
    void FillGrid();
    // The take-off row of a grid line, found by its index in the "ID" column; none for a line
    // without a number there.
    cUnMetre* RowOfGridLine(int line) const;
    // The grid column of the row index: "ID", one place left while the layer column is grouped.
    int IdColumn() const;
    // The row of the grid's current line, or none.
    cUnMetre* CurrentRow() const;
    // Ends a pending transfer onto the row, after the user agreed.
    void TransferToRow(cUnMetre* target);
    // No row selected, nor anything in the view's drawing (a choice in a filter drop-down).
    void UnselectAllRows();
    // A transfer waits for its receiving row, as long as the rows it came from live.
    bool TransferPending() const;

    // ---- What the controls run ----
    // "Calcul": the take-off anew over the block with the grouping ticked.
    void bCalculClick();
    // A click on a data cell: column 0 switches the row off or on; any cell receives a pending
    // transfer; the status bar tells where the click was.
    void TMetreClickCell(int column, int line);
    void aSelectExecute();
    void aDesectionneExecute();
    void aInfoExecute();
    void zSelExecute();
    void aDrawExecute();
    // "Transférer": the current line's row becomes the source once the user agrees; the next click
    // on a line names the receiving row.
    void Fusionne1Click();
    // "Supprimer": the current line's objects erased from the drawing, after the user agreed, and
    // the row dropped.
    void Supprimer1Click();
    // "Sauvegarde du Métré": the grid in the format of the save dialog's entry.
    void SpeedButton3Click();
    // "Export texte": one line per row into "Metre.Txt" of a folder the user chooses.
    void Button2Click();
    // "Développer": every group expanded when ticked, collapsed otherwise.
    void ckContractClick();
    // "Grouper": the grid grouped by layer when ticked (its groups open as "Développer" says), not
    // grouped otherwise.
    void ckGroupeClick();
    // A click on the title line: the corner cell flips "Développer", the others tick it.
    void TMetreFixedCellClick(int column, int line);

    // "Ligne" and "Bloc" cells of data lines are edited by a list of the drawing's line types (the
    // first entry empty) or blocks, in table order; an edit changes the grid's text only.
    platform::forms::CellEditor TMetreGetEditorType(int column, int line) const;
    std::vector<std::u16string> EditorItems(int column) const;

    // How a data line is painted: RGB values, -1 for the default.
    struct CellColours {
        int text = -1;
        int fill = -1;
    };
    CellColours TMetreGetCellColor(int line) const;
    // The colour of the swatch drawn in a data line's "Coul." cell (the layer's for 256), an RGB
    // value; -1 for a line without a row or a cell of another column.
    int SwatchColour(int column, int line) const;
    // The swatch's place in the cell's box.
    static platform::Rect SwatchBox(const platform::Rect& cell);

    platform::forms::StringGrid TMetre{1, 1};
    platform::forms::Form Form;
    platform::forms::Panel panBas;
    platform::forms::CheckBox ckLayer, ckBloc, ckLigne, ckCouleur, ckEpaisseur, ckContract, ckGroupe;
    platform::forms::Button bCalcul, bInfo, Button2, SpeedButton3;
    platform::forms::Label lbSelection;
    platform::forms::StatusBar StatusBar1;
    platform::forms::StringGridView TMetreView;
    platform::forms::ActionList Actions;
    platform::forms::Action &aSelect, &aDesectionne, &aInfo, &zSel, &aDraw;
    platform::forms::PopupMenu PopupMenu1;

private:
    void BuildControls();
    // The grid shows the rows again at once.
    void Refill();
    void UnselectEveryRow();
    // The columns at their design widths, the grouped one left out.
    void ApplyColumnWidths();
    bool Ask(const std::u16string& question) const;
    std::u16string Number(double value) const;

    CommandView& view_;
    TFormMetre*& shown_;
    LongWorkStarter works_;
    cMetre& takeoff_;
    KxHandle measuredBlock_;
    bool gridFilled_ = false;
    // Bound to the measured block; cleared and bound again, never filled.
    cSelect windowSelection_;
    cUnMetre* TransferSourceRow = nullptr;
    // The take-off's rows the source belongs to (cMetre::RowsMade).
    unsigned transferRowsMade_ = 0;
};
