#pragma once
// The layer manager's grid of layer properties, shown in the layer panel's drop-down: one row per
// layer of the current drawing with its current-layer mark, visibility, lock, colour swatch,
// attribute-table window, name, linetype and printable flag. Clicks flip the flags, recolour, pick
// a linetype or make a layer current; the name is typed in and checked against every layer; a
// filter keeps the GIS layers only; the footer adds, deletes and empties layers. Every change goes
// to the engine's layer record at once, so it is saved with the drawing.
#include "engine/api/Kadrix.h"

#include "platform/forms/button.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_view.h"

#include <functional>
#include <string>
#include <vector>

class LayerTableWindows;
class WorkingView;

class TLayerGrid : public platform::forms::Panel {
public:
    enum Column {
        kCurrentColumn,
        kVisibleColumn,
        kLockColumn,
        kColourColumn,
        kTableColumn,
        kNameColumn,
        kLinetypeColumn,
        kPrintableColumn,
        kColumnCount
    };
    // Entries of the filter cbChoix, in its order.
    enum Filter { kAllLayers, kGisLayers, kPoints, kLines, kOutlines, kTexts };

    // The rows are the layers of the drawing of the view the user works in; the tables are the
    // layers' attribute-table windows, which the grid shows and hides.
    TLayerGrid(platform::Window* parent, WorkingView& view, LayerTableWindows& tables);

    // Refills the grid from the current drawing through the filter.
    void FillLayerGrid();
    // Fills the row from the layer its column 0 holds.
    void FillLayerRow(int row);
    KxHandle LayerOfRow(int row) const;
    // The picture index a cell shows, -1 for none; the swatch colour of column 3 as 24-bit RGB.
    int ImageOf(int column, int row) const;
    int SwatchOf(int row) const;

    // A click in a data cell: flips visibility, lock or printable, recolours, or picks a linetype.
    void Table1ClickCell(int column, int row);
    // A click in the fixed column: the row's layer becomes current.
    void TableFixedCellClick(int column, int row);
    // The colour chosen for the cell last clicked in column 3.
    void aeColorSelectColor(int rgb);
    // The linetypes the row may take, ByLayer and ByBlock left out, and the position of the row's
    // own (-1 when not among them).
    void ChooseLinetype(int row);
    const std::vector<std::u16string>& PickList() const { return pickNames_; }
    int PickIndex() const { return pickIndex_; }
    // The pick list's entry becomes the linetype of the row ChooseLinetype prepared.
    void TableComboChange(int index);
    // A typed name: refused, with "Ce nom existe déjà", when a layer has it, the row's own included
    // (the engine tells names apart without case).
    bool TableCellValidate(int column, int row, const std::u16string& text);
    std::u16string TableGridHint(int column, int row) const;
    static bool TableColumnSize(int column) { return column == kNameColumn || column == kLinetypeColumn; }

    // The layer of the grid's current row deleted, or emptied of its entities after the user agrees.
    void SupprimeClick();
    void ViderClick();

    platform::forms::ComboBox cbChoix;
    platform::forms::StringGrid Table{1, 1};
    platform::forms::StringGridView TableView;
    platform::forms::Panel footer;
    platform::forms::Button AJouter, Supprimer, Vider;
    // What "AJouter" runs (the layer manager's add); the grid is refilled after it.
    std::function<void()> OnAdd;
    // Told after a change that the layer tree shows (name, current layer, deletion).
    std::function<void()> OnLayersChanged;

private:
    WorkingView& view_;
    LayerTableWindows& tables_;
    // The row's flag after a click: the cell's picture and the view follow.
    void FlipFlag(int column, int row);
    void MarkCurrentRow(int row);
    int DrawPicture(platform::Canvas& canvas, int column, int row, const platform::Rect& box) const;
    void Redraw() const;

    int colourColumn_ = -1, colourRow_ = -1;
    int pickRow_ = -1, pickIndex_ = -1;
    std::vector<std::u16string> pickNames_;
    std::vector<KxHandle> pickHandles_;
};
