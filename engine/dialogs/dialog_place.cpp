/*
 * Restores a resizable dialog to its kept place, records later moves and sizes, and lays out grids
 * and button rows. DialogPlace holds just a key prefix and a flag; the numbers live in the engine
 * settings and are read and written through the pointers Value returns. Restore has to run first,
 * because Track ignores messages until then. Size, Move and Sizing messages go through
 * TrackResizing, which AnswerResizing and HandleFrame wrap for different callers.
 */
#include "dialogs/dialog_place.h"

#include "dialogs/dialog_conventions.h"
#include "dialogs/grid_control.h"
#include "foundation/engine_settings.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <initializer_list>

namespace kx {

int32_t* DialogPlace::Value(std::string_view suffix) const
{
    // The prefix DGLAY and the suffix _X give the key DGLAY_X. Callers test the pointer for null,
    // and a write through it changes the setting itself, which is why const methods can keep
    // values.
    return FindDialogValue(prefix_ + std::string(suffix));
}

void DialogPlace::Restore(platform::Window* dialog, int minimumWidth)
{
    // Set before the window moves, so that the Move and Size messages this causes are already
    // tracked. It is set even when a value is missing and the dialog stays where the template put
    // it.
    restored_ = true;
    int32_t *x = Value("_X"), *y = Value("_Y"), *width = Value("_W"), *height = Value("_H");
    if (!x || !y || !width || !height)
        return;
    const platform::Size screen = platform::GetScreenSize();
    // On a screen 1920 wide, an unplaced dialog of width 500 with a minimum of 700 gets width 700
    // and x = (1920 - 700) / 2 = 610. A placed one at x = 1500 with the same widths is pulled back
    // to 1920 - 700 = 1220. The results are written to the settings, not just to the window.
    if (*x < 0 || *y < 0) {
        *width = std::max(*width, minimumWidth);
        *x = (screen.width - *width) / 2;
        *y = (screen.height - *height) / 2;
    } else if (*width < minimumWidth) {
        *width = minimumWidth;
        *x = std::max(0, std::min(*x, screen.width - *width));
    }
    platform::MoveWindow(dialog, *x, *y, *width, *height);
}

void DialogPlace::Track(platform::Window* dialog, std::uint32_t message) const
{
    if (!restored_)
        return;
    // The outer window rectangle is kept, not the client size, because Restore hands these numbers
    // back to MoveWindow.
    const platform::Rect window = platform::GetWindowRect(dialog);
    if (message == platform::Message::Move) {
        if (int32_t* x = Value("_X"), *y = Value("_Y"); x && y)
            *x = window.left, *y = window.top;
    } else if (message == platform::Message::Size) {
        if (int32_t* width = Value("_W"), *height = Value("_H"); width && height)
            *width = window.Width(), *height = window.Height();
    }
}

bool DialogPlace::TrackResizing(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l,
                                platform::Size minimum, const std::function<void()>& layout) const
{
    switch (kind) {
    case platform::Message::Size:
        layout();
        Track(dialog, kind);
        return true;
    case platform::Message::Move:
        Track(dialog, kind);
        return true;
    case platform::Message::Sizing:
        // For Sizing, l points to the proposed rectangle, and changing it in place is what limits
        // the drag.
        LimitSizingRect(*reinterpret_cast<platform::Rect*>(l), platform::SizingEdge(w), minimum);
        return true;
    default:
        return false;
    }
}

std::optional<std::intptr_t> DialogPlace::AnswerResizing(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w,
                                                         std::intptr_t l, platform::Size minimum,
                                                         const std::function<void()>& layout) const
{
    if (!TrackResizing(dialog, kind, w, l, minimum, layout))
        return std::nullopt;
    // The optional keeps a handled message answered with 0 apart from a message that was not
    // handled.
    return kind == platform::Message::Sizing ? 1 : 0;
}

int DialogPlace::ColumnWidth(int column, int builtInWidth) const
{
    const int32_t* width = Value("_COLW" + std::to_string(column));
    return width && *width > 0 ? *width : builtInWidth;
}

void DialogPlace::KeepColumnWidth(int column, int width) const
{
    if (int32_t* kept = Value("_COLW" + std::to_string(column)))
        *kept = width;
}

int LayOutBottomRow(platform::Window* dialog, std::initializer_list<int> fromRight, int gap)
{
    const platform::Rect client = platform::GetClientRect(dialog);
    const platform::Rect button = platform::DialogUnitsToPixels({0, 0, 50, 14});
    // The first control listed is the rightmost. With a client width of 400, buttons 75 pixels
    // wide and a gap of 5, the lefts are 319, 239 and so on.
    int x = client.right - 6 - button.Width();
    const int y = client.bottom - 6 - button.Height();
    for (int control : fromRight) {
        platform::MoveWindow(platform::GetDialogItem(dialog, control), x, y, button.Width(), button.Height());
        x -= button.Width() + gap;
    }
    return y;
}

void DefineGridColumns(CVyCtrlGrid& grid, const DialogPlace& place, std::initializer_list<GridColumnSpec> columns,
                       bool sortable)
{
    // Cleared first so that defining the columns again replaces them. Kept widths belong to
    // positions, so reordering the specs gives a column the width kept for another.
    grid.columnCount = 0;
    int32_t column = 0;
    for (const GridColumnSpec& spec : columns) {
        grid.AddColumn(spec.kind, column, DialogText(spec.titleKey), place.ColumnWidth(column, spec.width), sortable);
        ++column;
    }
}

void PlaceGrid(const CVyCtrlGrid& grid, int x, int y, int width, int height)
{
    platform::MoveWindow(grid.hwnd, x, y, width, height);
    // The list fills the grid's window, so it goes to 0, 0 and not to x, y.
    platform::MoveWindow(grid.list, 0, 0, width, height);
}

void KeepGridColumnWidths(const DialogPlace& place, const CVyCtrlGrid& grid)
{
    for (int column = 0; column < grid.columnCount; ++column)
        place.KeepColumnWidth(column, grid.columns[size_t(column)].width);
}

void DialogPlace::KeepColumnWidths(platform::Window* listView, int count) const
{
    for (int column = 0; column < count; ++column)
        KeepColumnWidth(column, platform::ListViewGetColumnWidth(listView, column));
}

bool DialogPlace::HandleFrame(platform::Window* dialog, std::uint32_t message, std::uintptr_t w, std::intptr_t l,
                              platform::Size minimum) const
{
    return TrackResizing(dialog, message, w, l, minimum, [] {});
}

void LimitSizingRect(platform::Rect& rect, platform::SizingEdge edge, platform::Size minimum)
{
    using platform::SizingEdge;
    const auto has = [edge](std::initializer_list<SizingEdge> edges) {
        return std::find(edges.begin(), edges.end(), edge) != edges.end();
    };
    // The edge opposite the dragged one stays still. Dragging the left edge to 350 with the right
    // at 500 and a minimum width of 200 puts the left back at 300. A corner is listed for both
    // width and height, so both are corrected; dragging the top or bottom edge never changes the
    // width.
    if (rect.Width() < minimum.width) {
        if (has({SizingEdge::Left, SizingEdge::TopLeft, SizingEdge::BottomLeft}))
            rect.left = rect.right - minimum.width;
        else if (has({SizingEdge::Right, SizingEdge::TopRight, SizingEdge::BottomRight}))
            rect.right = rect.left + minimum.width;
    }
    if (rect.Height() < minimum.height) {
        if (has({SizingEdge::Top, SizingEdge::TopLeft, SizingEdge::TopRight}))
            rect.top = rect.bottom - minimum.height;
        else if (has({SizingEdge::Bottom, SizingEdge::BottomLeft, SizingEdge::BottomRight}))
            rect.bottom = rect.top + minimum.height;
    }
}

} // namespace kx
