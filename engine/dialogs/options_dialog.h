#pragma once
// The options dialog: the engine-wide options in a tree of groups and a two-column grid, edited at
// once, and loaded, saved and reset as a whole through option profiles. Cancel puts every option back
// as it was when the dialog opened.
#include "dialogs/grid_control.h"

#include <cstdint>
#include <string>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kOptionsTemplate[] = u"1997";
namespace options_id {
inline constexpr int Tree = 101, Grid = 102, Ok = 901, Load = 907, Save = 908, Default = 1038, Help = 9;
}

// One option of the grid, by its row id (the thousands are its group).
class COptRow : public CVyTRow {
public:
    explicit COptRow(int32_t optionRowId) : rowId(optionRowId) {}

    // Column 0: the label; column 1: an integer's or real's value, the editor's starting text.
    std::u16string GetCellText(CVyCtrlGrid& grid, int32_t column) override;
    // An integer or real typed into column 1, kept when it lies in the option's range (unreadable
    // text reads 0); false for the other rows.
    bool EditCell(CVyCtrlGrid& grid, int32_t column, std::u16string_view text) override;
    int Compare(const CVyTRow&, int32_t, bool) const override { return 0; }

    // What the value column shows (colours: their colour as text).
    std::u16string ValueText() const;
    // A click on the value: yes/no and pen styles switch, a colour opens the colour chooser; true
    // for an integer or real, which the editor takes instead.
    bool Click(platform::Window* owner);
    // The option's colour, for a colour row; null for the others.
    uint32_t* Colour() const;

    const int32_t rowId;
};

// True after OK, which regenerates the drawing's views so the display options take effect; after
// Cancel every option is back as before. The group shown last is shown again at the next opening.
bool OptionsDialog(KxDbDrawing& drawing, platform::Window* parent);

} // namespace kx
