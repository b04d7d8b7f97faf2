#pragma once
// Where a resizable dialog was left: its position, size and list-column widths, kept under the
// dialog's key family (DGLAY_X, DGLAY_W, DGLAY_COLW0...) and stored in the engine's configuration
// file between runs.
#include "platform/gfx/geometry.h"
#include "platform/ui/message.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Window;
}

namespace kx {

class CVyCtrlGrid;

class DialogPlace {
public:
    explicit DialogPlace(std::string_view prefix) : prefix_(prefix) {}

    // Moves and sizes the dialog to the kept place in one call. A position not kept yet (X or Y
    // negative) becomes the kept size centred on the screen. A kept width below the minimum widens to
    // it, the dialog then kept on the screen.
    void Restore(platform::Window* dialog, int minimumWidth = 0);
    // Keeps the window's position after a Move and its size after a Size message, once restored:
    // the template's own place, which the window has while it is made, is not kept.
    void Track(platform::Window* dialog, std::uint32_t message) const;
    // Size (the layout redone, then the size kept), Move (the position kept) and Sizing (held to the
    // minimum) of a resizable dialog; false for any other message.
    bool TrackResizing(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l,
                       platform::Size minimum, const std::function<void()>& layout) const;
    // TrackResizing in a dialog procedure: the procedure's answer when the message was one of the
    // three (1 for Sizing, 0 for Size and Move), nothing for any other message.
    std::optional<std::intptr_t> AnswerResizing(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w,
                                                std::intptr_t l, platform::Size minimum,
                                                const std::function<void()>& layout) const;
    // The kept width of a column; the built-in width while none is kept (0).
    int ColumnWidth(int column, int builtInWidth) const;
    void KeepColumnWidth(int column, int width) const;
    // The widths of the list view's first columns.
    void KeepColumnWidths(platform::Window* listView, int count) const;
    // TrackResizing for a dialog that lays itself out on its own Size message.
    bool HandleFrame(platform::Window* dialog, std::uint32_t message, std::uintptr_t w, std::intptr_t l,
                     platform::Size minimum) const;

private:
    int32_t* Value(std::string_view suffix) const;

    std::string prefix_;
    bool restored_ = false;
};

struct GridColumnSpec {
    int32_t kind;
    std::u16string_view titleKey;
    int width; // while none is kept
};
// The grid's columns anew, numbered from 0 in order, titled from their keys, at their kept widths.
void DefineGridColumns(CVyCtrlGrid& grid, const DialogPlace& place, std::initializer_list<GridColumnSpec> columns,
                       bool sortable);

// The buttons of a dialog's bottom row from the right edge, 6 pixels in and `gap` apart, 50 x 14
// dialog units each; answers the row's top.
int LayOutBottomRow(platform::Window* dialog, std::initializer_list<int> fromRight, int gap = 5);
// The grid's window and its list at the place.
void PlaceGrid(const CVyCtrlGrid& grid, int x, int y, int width, int height);

// Keeps the widths of the grid's columns, by position.
void KeepGridColumnWidths(const DialogPlace& place, const CVyCtrlGrid& grid);

// Keeps a window being sized by its edge at least as large as the minimum: the dragged edge stops
// where the minimum is reached.
void LimitSizingRect(platform::Rect& rect, platform::SizingEdge edge, platform::Size minimum);

} // namespace kx
