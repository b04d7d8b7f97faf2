#pragma once
// The drafting settings sheet: the grid and snap to grid, polar tracking and the object snap modes
// of one view, on three pages. The grid values reach the view at OK; the snap and tracking records
// are edited on copies that replace the view's only when the sheet closes with OK.
#include <string>

namespace platform {
class Window;
}

namespace kx {

class KxViewState;

inline constexpr char16_t kGridPageTemplate[] = u"1992";
inline constexpr char16_t kObjectSnapPageTemplate[] = u"1993";
inline constexpr char16_t kPolarPageTemplate[] = u"1994";

namespace drafting_page {
inline constexpr int Grid = 0, Polar = 1, ObjectSnap = 2, Remembered = -1;
}

namespace grid_page_id {
inline constexpr int SnapOn = 101, GridOn = 102, OriginGroup = 110, OriginX = 112, OriginY = 114, StepGroup = 120,
                     StepX = 122, StepY = 124, BoldGroup = 130, BoldX = 132, BoldY = 134;
}
namespace polar_page_id {
inline constexpr int On = 101, SettingsGroup = 102, IncrementLabel = 103, Increment = 104, ExtraOn = 105, Angles = 106,
                     New = 107, Delete = 108, MeasureGroup = 111, Absolute = 112, Relative = 113, DistGroup = 114,
                     DistStep = 115, DistOn = 116;
}
namespace object_snap_page_id {
inline constexpr int On = 101, ClearAll = 102, SelectAll = 103, Options = 104, FirstMode = 111, LastMode = 120,
                     ModesGroup = 151;
}

// What the sheet keeps while the engine is loaded: the page it was last closed on and the last text
// typed for a new polar angle.
struct DraftingSettingsMemory {
    int startPage = drafting_page::Grid;
    std::u16string newAngleText;
};
DraftingSettingsMemory& KeptDraftingSettings();

// Shows the sheet over the parent on the start page (0..2; another value keeps the remembered
// page). 1 when confirmed and applied, 2 when cancelled.
int DraftingSettingsDialog(platform::Window* parent, KxViewState& view, int startPage = drafting_page::Remembered);

} // namespace kx
