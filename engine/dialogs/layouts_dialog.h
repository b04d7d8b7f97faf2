#pragma once
// The layouts manager: the model view and the paper layouts of a drawing with their paper sizes and
// object counts. It creates layouts, deletes and restores them, renames them in place, makes one
// current, opens the page setup of a layout and sets whether the layouts follow the zoom.
#include "dialogs/grid_control.h"

namespace kx {

class KxDbDrawing;
class KxDbView;
class KxWindow;

inline constexpr char16_t kLayoutsTemplate[] = u"1966";
namespace layouts_id {
inline constexpr int Grid = 101, New = 102, Delete = 103, SetCurrent = 104, CurrentLine = 105, SyncZoom = 107, Ok = 901,
                     Help = 9;
}
namespace layout_column {
inline constexpr int Status = 0, Name = 1, Paper = 2, Objects = 3;
}

// One row per view of the drawing; newLayout marks the layouts made in this opening.
class CLoRow : public CVyTRow {
public:
    CLoRow(KxDbView* shown, const KxWindow& window, bool made) : view(shown), newLayout(made), window_(window) {}

    std::u16string GetCellText(CVyCtrlGrid& grid, int32_t column) override;
    // A new name: refused for the model view, a name another view has (any case) and in a read-only
    // drawing; a change marks the drawing modified.
    bool EditCell(CVyCtrlGrid& grid, int32_t column, std::u16string_view text) override;
    int Compare(const CVyTRow& other, int32_t column, bool ascending) const override;

    KxDbView* view;
    bool newLayout;

private:
    const KxWindow& window_;
};

// True after OK, which gives each layout made here a viewport on the model (when the model holds
// anything) and applies the zoom synchronisation. New layouts, deletions, names, paper sizes and the
// current layout land at once either way; the layouts left deleted are removed as the dialog closes,
// and the window's layout tabs are filled again.
bool LayoutsDialog(KxWindow& window, KxDbDrawing& drawing);

} // namespace kx
