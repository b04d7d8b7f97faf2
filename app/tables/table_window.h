#pragma once
// The window of one layer's attribute table: one grid row per entity of the layer (the entity in
// column 0), one grid column per attribute column. Values typed into the grid go through the editor
// of the column's type and are stored on the entities at once; a row clicked highlights its entity,
// and an entity selected in the drawing brings its row forward in the window shown last.
//
// The layer knows its window by a number in its int property 1020 (valid for one run only), given by
// the list of windows their owner keeps.
#include "app/model/highlight_painter.h"
#include "app/tables/attribute_table.h"
#include "app/tables/table_colour_panel.h"
#include "app/tables/table_window_controls.h"
#include "platform/forms/control.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_view.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class CommandView;
class TFSig;
class TableWindowServices;
struct TableWindowTop;

// The attribute-table windows open beside one another: each known by a number its layer keeps in its
// int property 1020 (never reused while the list lasts), and the window shown or activated last, which
// the drawing's selection follows. What owns the windows owns their list and hands it to each window
// it makes.
class TableWindowList {
public:
    TableWindowList() = default;
    TableWindowList(const TableWindowList&) = delete;
    TableWindowList& operator=(const TableWindowList&) = delete;

    // The window joins the list under a new number, which names it until it leaves.
    int Enter(TFSig& window);
    // The window of that number leaves the list; it is the current one no more.
    void Leave(int number);

    // The open window the layer's number names; none when it names no window of this layer.
    TFSig* OfLayer(KxHandle layer) const;
    // The distinct texts of a grid column as the layer's window shows them; the list is left as it is
    // without a window.
    void ListColumnValues(KxHandle layer, int column, std::vector<std::u16string>& list) const;

    // The window shown or activated last; none once it was hidden or left.
    TFSig* Current() const { return current_; }
    void MakeCurrent(TFSig* window) { current_ = window; }
    // An entity selected in the drawing: the current window brings its row forward.
    void DrawingSelected(KxHandle entity) const;

private:
    std::map<int, TFSig*> byNumber_;
    int lastNumber_ = 0;
    TFSig* current_ = nullptr;
};

// Its controls run its commands.
class TFSig final : public TableWindowCommands {
public:
    // The view gives the drawing's first block, redraws and shows messages; the services are what the
    // window needs of the program around it (none: it hears of no selection, writes no checks report,
    // runs its long work unseen and its MIF export asks nothing and writes an undefined system). The
    // window counts among the open windows of the list until it goes.
    TFSig(CommandView& view, TableWindowList& windows, TableWindowServices* services);
    ~TFSig();
    TFSig(const TFSig&) = delete;
    TFSig& operator=(const TFSig&) = delete;

    // A window made the layer's own, of that origin code and model, with its table shown: what the
    // imports and the table creation open.
    static std::unique_ptr<TFSig> Open(CommandView& view, TableWindowList& windows, TableWindowServices* services,
                                       KxHandle layer, int originCode, std::unique_ptr<cSIG> model);
    // Makes the window the layer's own (the layer's earlier window, if any, is forgotten).
    void AttachToLayer(KxHandle layer);

    // Shows the layer's table: caption, then the model fills the grid and the drawing's selection
    // is listened to.
    void ShowTable();
    // The layer becomes current and picking is limited to it while the window is active (the form's
    // activation and deactivation run them).
    void Activate();
    void Deactivate();
    // No window follows the drawing's selection any more.
    void Hide();
    // Whether the grid lists the layer's objects as they are now, in any order.
    bool ListsLayerAsItIs() const;

    int FindRow(KxHandle entity) const;
    // The distinct texts of a grid column, data rows in order.
    void ListColumnValues(int column, std::vector<std::u16string>& list) const;
    // The value number of the grid column, by its title; -1 when no definition has that name.
    int ColumnValueNumber(int column) const;
    // Stores the text as the row entity's value of the column (an empty text clears it).
    void SetCellValue(int column, int row, const std::u16string& text) override;
    // Types a value into a cell through its editor; a refused text is told to the user and stored
    // nowhere.
    bool TypeValue(int column, int row, const std::u16string& text);
    // Tells the refusal, with its reason when the value is too wide for the column.
    void TellRefused(int column, const std::u16string& text);
    // Why a number, typed with a point or a comma, does not fit the width and decimals of a numeric
    // column (the width counting its sign and its point); empty when it fits or the column sets no
    // width.
    std::u16string SizeRefusal(int column, const std::u16string& text) const;

    // The row's entity is highlighted, alone, and the view redrawn.
    void RowClick(int row);
    // An entity selected in the drawing while the window is its list's current one: its row is
    // scrolled to the middle and becomes the selected row.
    void DrawingSelected(KxHandle entity);
    // Every entity of the grid is selected in the drawing.
    void SelectAll() override;
    // A click on the entity column: the drawing's selection becomes the entities of the grid's
    // selected rows, in one pass; the grid keeps its current cell and takes the focus. Answers the
    // number of selected rows.
    int ApplyGridSelection();
    // The first row of the entity with that id is scrolled to the middle of the grid and becomes the
    // selected row; false when none has it.
    bool JumpToEntity(int id) override;
    // Writes random symbol values on the layer's points, after the user agreed; false when refused.
    bool GeneratePointValues() override;

    // How a cell is painted: the entity column's text red while its entity is selected in the
    // drawing, an attribute cell filled in the legend colour of its check marker. -1: the default.
    struct CellColours {
        int text = -1;
        int fill = -1;
    };
    CellColours ColoursFor(int column, int row) const;
    // Check markers an attribute cell's object may hold, and their legend colours.
    static constexpr int kMarkerDuplicate = kTableMarkerDuplicate;
    static constexpr int kMarkerEmpty = kTableMarkerEmpty;
    static constexpr int kMarkerMultiple = kTableMarkerMultiple;

    // ---- Saving, the update from a sheet and the checks (table_window_exports.cpp) ----
    // The grid saved in the format of the save dialog's entry; the MIF and SHP entries export the
    // layer's table with the rows' entities in grid order (ExportTableToGis).
    void bSaveClick() override;
    void bExportClick() override;
    // A sheet chosen in the open dialog updates the table (ImportXlsRows).
    void bRecupClick() override;
    // Stores the cells of the sheet in TableRecup that differ from the table on their entities (rows
    // matched by the entity identifier in column 0) and tells how many rows changed; -1 when the
    // sheet's columns do not match the table's.
    int ImportXlsRows();
    // Marks the duplicate, empty and multiple values of a grid column, or of all attribute columns
    // for 0, and lists them in the report while it is open. Answers 1.
    int RunChecks(int column);
    void ClearColumnMarkers(int column);
    // The checks of the current column ("Colonne en cours") or of all ("Toutes les colonnes") into a
    // fresh report, which the user may then open.
    void Colonneencours1Click() override;
    void outelatable1Click() override;
    void Supprimerlescontrles1Click();
    void ckControleClick() override;
    // A click on a legend panel: the first cell below the current row with that marker becomes the
    // current cell; nothing happens when there is none.
    void NextMarkedCell(int marker) override;

    platform::forms::CellEditor EditorFor(int column, int row) const;
    // The printf format of a float column's cells ("%0.2f"), empty for columns shown as typed.
    std::u16string FloatFormatFor(int column, int row) const;
    KxHandle EntityOfRow(int row) const;

    // The row of the grid's current cell.
    int CurrentRow() const;
    // Zooms the view on the current row's object.
    void AdvGlowButton2Click() override;
    // Asks for the colours in inpColor, then gives them to every data row's object.
    void AdvGlowButton6Click() override;
    // Writes the current row's inventory report from "Inventaire.html" in the temporary folder, says
    // so and opens it.
    void bImprimeClick() override;
    // The report's picture: the row's first value in a picture ("W") column; empty when none.
    std::u16string ReportPictureFile(int row) const;

    platform::forms::StringGrid Table{2, 1};
    // The form "FSig" with the grid filling it.
    platform::forms::Form Form;
    platform::forms::StringGridView TableView;
    // The file buttons and the check panel; the sheet an update reads.
    std::unique_ptr<TableWindowControls> Controls;
    // The search field and the buttons of the top row.
    std::unique_ptr<TableWindowTop> Top;
    // Along the bottom: two panels, and a gauge hidden until a long task shows it.
    platform::forms::StatusBar stBar;
    platform::forms::ProgressBar Jauge;
    platform::forms::StringGrid TableRecup{0, 0};
    bool GenerateVisible = false;
    KxHandle Layer = nullptr;
    KxHandle Drawing = nullptr;
    int OriginCode = kSourceTableWindow;
    std::unique_ptr<cSIG> Model;
    // The entities the grid's selection gave the drawing.
    cSelect Selection;
    cLPaint Highlight;
    // The colouring's settings, made on first use and kept for the next colouring.
    std::unique_ptr<TableColourPanel> panColor;

private:
    void SaveGrid();
    void CheckIntoReport(int column);
    void Listen(bool on);

    CommandView& view_;
    TableWindowList& windows_;
    TableWindowServices* services_;
    int number_ = 0;
    // While the grid's selection goes to the drawing, the drawing's selection events leave the grid's
    // own as it is.
    bool applyingSelection_ = false;
    // The checks report while a check command writes it.
    std::ostream* report_ = nullptr;
};
