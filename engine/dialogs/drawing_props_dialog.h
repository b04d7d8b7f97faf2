#pragma once
// The drawing properties dialog: what a drawing knows about itself in one two-column grid (file,
// GUID, description, counts of entities, blocks, views and table records, the eight view colours,
// the thirty user fields, the size of the extra data). The description, the user fields and the
// colours are edited in place and go straight into the drawing.
#include "dialogs/grid_control.h"

#include <cstdint>
#include <string>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kDrawingPropsTemplate[] = u"1999";
namespace drawing_props_id {
inline constexpr int Grid = 101, Confirm = 901, Help = 9;
}
inline constexpr int kDrawingPropsRowCount = 52;

// One row of the grid: the drawing property it shows (1 to 11 stand for the file name, path and
// counts, which have no property of their own).
class CPropRow : public CVyTRow {
public:
    CPropRow(KxDbDrawing& drawing, int32_t shownId) : drawing_(drawing), propertyId(shownId) {}

    // Column 0: the caption; column 1: the text the edit box opens with, for the rows that have one.
    std::u16string GetCellText(CVyCtrlGrid& grid, int32_t column) override;
    // Stores an edited description or user field; every other row keeps its value and answers false.
    // A change marks the drawing modified; a read-only drawing takes none.
    bool EditCell(CVyCtrlGrid& grid, int32_t column, std::u16string_view text) override;
    int Compare(const CVyTRow&, int32_t, bool) const override { return 0; }

    // What column 1 shows (colour rows: their colour as text).
    std::u16string ValueText() const;
    // The drawing's colour field a colour row shows; null for the other rows.
    uint32_t* ColourField() const;
    // The rows whose value opens the edit box.
    bool IsEditable() const;

private:
    KxDbDrawing& drawing_;

public:
    const int32_t propertyId;
};

// Opens the dialog on the drawing and returns when it closes (901 confirmed, 0 otherwise); the
// changes already made stay either way. Its place, size and column widths are kept in the
// configuration.
int ShowDrawingPropsDialog(KxDbDrawing& drawing, platform::Window* parent);

} // namespace kx
