// Dragging a row onto the owner's drop target: the target's owner is asked while the pointer is over
// it whether it takes the row (the cursor says so) and told of the drop.
#include "dialogs/grid_control.h"

#include "platform/ui/input.h"

namespace kx {

void CVyCtrlGrid::BeginDrag(int line)
{
    savedCursor = platform::GetCursor();
    platform::SetCursor(refuseCursor);
    platform::SetCapture(hwnd);
    draggedRow = GetRowAt(line);
    dragging = true;
}

// The point comes signed: a target left of or above the grid is reached as well as one below it.
void CVyCtrlGrid::DragMove(std::intptr_t packedPoint, bool drop)
{
    if (drop) {
        platform::ReleaseCapture();
        platform::SetCursor(savedCursor);
    }
    const platform::Point screen =
        platform::ClientToScreen(hwnd, {platform::ParamX(packedPoint), platform::ParamY(packedPoint)});
    if (dropTarget && platform::WindowFromPoint(screen) == dropTarget) {
        GridDropQuery query{drop ? baseCode + 1 : baseCode, screen.x, screen.y};
        platform::SendMessage(notifyWindow, platform::Message::User, messageParam,
                              reinterpret_cast<std::intptr_t>(&query));
        if (!drop)
            platform::SetCursor(query.code != 0 ? acceptCursor : refuseCursor);
    }
    if (drop) {
        draggedRow = nullptr;
        dragging = false;
    }
}

} // namespace kx
