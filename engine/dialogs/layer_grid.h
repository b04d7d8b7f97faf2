#pragma once
// The layer grid that the Layer Properties Manager and its plain twin, the Layers dialog, share:
// its rows, its ten columns with their pictures, and what clicks, double clicks, deletion, making a
// layer current and adding a layer do to the drawing's layers. Every edit lands in the drawing at
// once; deletion only marks layers, which the dialog's OK removes.
#include "dialogs/grid_control.h"
#include "dialogs/layer_pictures.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Window;
}

namespace kx {

class DialogPlace;
class KxDbDrawing;
class KxDbLayer;
class KxViewState;

namespace layer_column {
inline constexpr int32_t Status = 0, Name = 1, On = 2, Lock = 3, Color = 4, Linetype = 5, Lineweight = 6, Print = 7,
                         Objects = 8, Description = 9, Count = 10;
}

// A layer that can be neither deleted nor made current.
inline constexpr uint32_t kLayerProtected = 0x100;

// A row of the manager's grid: the linetype shows its display name, and edits are refused while the
// drawing is read-only.
class CLayRow : public CVyTRow {
public:
    explicit CLayRow(KxDbLayer* shown) : layer(shown) {}

    std::u16string GetCellText(CVyCtrlGrid& grid, int32_t column) override;
    bool EditCell(CVyCtrlGrid& grid, int32_t column, std::u16string_view text) override;
    int Compare(const CVyTRow& other, int32_t column, bool ascending) const override;

    KxDbLayer* layer;

protected:
    // Name: refused when empty, for layer "0" or for a name another layer has (any case).
    // Description: stored. Other columns refused.
    bool Edit(int32_t column, std::u16string_view text);
};

// A row of the plain dialog: the linetype's stored name, and edits whatever the read-only flag.
class CLaynfRow : public CLayRow {
public:
    using CLayRow::CLayRow;

    std::u16string GetCellText(CVyCtrlGrid& grid, int32_t column) override;
    bool EditCell(CVyCtrlGrid& grid, int32_t column, std::u16string_view text) override;
};

class LayerGrid {
public:
    // honourReadOnly: a read-only drawing refuses the clicks and actions (the manager); the plain
    // dialog passes false.
    LayerGrid(CVyCtrlGrid& grid, KxDbDrawing& drawing, KxViewState* view, bool honourReadOnly);

    // The ten columns with the kept widths (their built-in ones while none is kept), and the cell
    // painter, click and double-click callbacks. owner is the dialog the questions belong to.
    void Define(const DialogPlace& place, platform::Window* owner);

    // True while the drawing refuses the dialog's changes.
    bool Refusing() const;

    // A cell click: second clicks on Name and Description start the editor, the picture columns
    // switch, colour, linetype and lineweight are asked; changes of on, lock, colour, lineweight and
    // print go to every other marked row's layer too.
    void Click(CVyTRow* row, int32_t column, bool& startEdit);
    // Makes the layer current unless it is marked deleted or protected; an off layer is offered to be
    // switched on. True when it became current.
    bool MakeCurrent(KxDbLayer& layer);
    // Deletes (marks) or undeletes the layers of the marked rows and explains the ones refused.
    void DeleteMarked();
    // A new layer named Layer1, Layer2... with the standard settings; null when none could be added.
    KxDbLayer* AddLayer();
    // Appends a row for the layer (of the dialog's row class).
    CVyTRow* AppendRow(KxDbLayer* layer);
    // Makes the layer's row the current and only marked one; false when no row shows it.
    bool Select(const KxDbLayer* layer);
    // The row showing the layer, if any.
    CVyTRow* RowOf(const KxDbLayer* layer) const;

    // "Current Layer : name" and, when it has one, " : description".
    std::u16string CurrentLayerLine() const;
    // Forgets the rows last clicked in the Name and Description columns.
    void ForgetClicks() { lastNameRow_ = lastDescriptionRow_ = nullptr; }

    // Called after a layer became current (the dialog refreshes its current-layer line).
    std::function<void()> onCurrentChanged;

private:
    void Paint(platform::Canvas& canvas, const platform::Rect& cell, CVyTRow* row, int32_t column);
    void DrawPicture(platform::Canvas& canvas, const platform::Rect& cell, int number, int left);
    // Applies the clicked layer's new value to the other marked rows' layers.
    void CopyToMarked(const KxDbLayer& clicked, int32_t column);
    void Repaint() const;

    CVyCtrlGrid& grid_;
    KxDbDrawing& drawing_;
    KxViewState* view_;
    bool honourReadOnly_;
    platform::Window* owner_ = nullptr;
    const CVyTRow* lastNameRow_ = nullptr;
    const CVyTRow* lastDescriptionRow_ = nullptr;
    LayerPictureCache pictures_;
};

// Removes every layer marked deleted and rebuilds the table's sorted index.
void DeleteMarkedLayers(KxDbDrawing& drawing);

} // namespace kx
