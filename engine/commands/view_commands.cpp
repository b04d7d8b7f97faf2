/*
 * Zooms and pans the view and places viewports in paper space. ZOOM and VPORT each act on a
 * finished rectangle, while the two real-time commands follow the cursor during a drag. For those,
 * a button press stores the start pixel, and DrawPreview passes the stored and current pixels to
 * Follow, which changes the view and tells whether it did. Positions are compared in pixels
 * because the world point under a pixel shifts with every change of the view.
 */
#include "commands/view_commands.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "entities/entity_creation.h"
#include "entities/viewport.h"
#include "foundation/engine_cursors.h"
#include "foundation/engine_options.h"

#include <algorithm>
#include <cstdlib>

namespace kx {

namespace view_commands_detail {

constexpr int kZoomDragToken = 1;
constexpr int kPanDragToken = 5;
constexpr int kZoomStepPixels = 5;
constexpr double kZoomDragPixels = 300;
constexpr double kViewportMargin = 1.02;

template <class Command>
std::unique_ptr<KxCommand> MakeWithCursor(const KxBuiltInCommand& entry, KxWindow& window)
{
    return std::make_unique<Command>(entry.name, window, EngineCursor(entry.cursorResource));
}

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_ZOOM::kId, &MakeBuiltIn<KxCmd_ZOOM>);
    RegisterBuiltInCommand(KxCmd_VPORT::kId, &MakeBuiltIn<KxCmd_VPORT>);
    RegisterBuiltInCommand(KxCmd_ZOOMRT::kId, &MakeWithCursor<KxCmd_ZOOMRT>);
    RegisterBuiltInCommand(KxCmd_PANRT::kId, &MakeWithCursor<KxCmd_PANRT>);
    return true;
}();

} // namespace view_commands_detail

void KxCmd_ZOOM::TakeRect(const CGeRect& rect)
{
    if (KxWindow* window = Window())
        window->ZoomRect(rect.x1, rect.y1, rect.x2, rect.y2);
    Cancel();
}

void KxCmd_VPORT::TakeRect(const CGeRect& rect)
{
    KxDbBlock* block = GetBlock();
    KxDbDrawing* drawing = GetDrawing();
    // An empty rectangle would make the scale below divide by zero. The command is not ended here,
    // so another rectangle can be given.
    if (!block || !drawing || block->Type() != kBlockPaperSpace || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // The model as its own view last measured it, with a margin of 2% around it.
    const KxDbView* model = drawing->Views().FirstView();
    const CGeRect extents = model ? model->State().contentExtents : CGeRect();
    // The larger ratio wins so that the extents fit both ways: a model 200 wide and 100 high in a
    // 10 by 10 rectangle gives max(10, 20) * 1.02 = 20.4.
    const double scale = view_commands_detail::kViewportMargin *
        std::max(extents.Height() / rect.Height(), extents.Width() / rect.Width());
    KxDbViewport* viewport = AddViewport(*block, rect, extents.GetCenter(), scale, 0);
    if (!viewport)
        return;
    block->NotifyEntAdded(viewport);
    block->UndoRecordCreate(viewport);
    if (KxDbView* view = GetView())
        view->Regen(nullptr);
    if (KxWindow* window = Window())
        window->Redraw();
    Cancel();
}

bool KxCmdRealTimeView::Start(int)
{
    SetDragging(false);
    step = kViewingStep;
    PromptLine(u"ZOOM_RT");
    HideCrossCursor();
    return true;
}

void KxCmdRealTimeView::Finish()
{
    SetDragging(false);
    RestoreCrossCursor();
}

void KxCmdRealTimeView::OnLButtonDown(const CGePoint& point)
{
    KxDbView* view = GetView();
    if (!view)
        return;
    last_ = view->State().WorldToPixel(point);
    SetDragging(true);
}

void KxCmdRealTimeView::OnLButtonUp(const CGePoint&)
{
    SetDragging(false);
}

void KxCmdRealTimeView::SaveWindowOnce(int token)
{
    if (KxDbView* view = GetView())
        view->State().PushZoomHistory(token);
}

void KxCmdRealTimeView::DrawPreview(platform::Canvas&, int, const CGePoint& point)
{
    Prompt(u"ZOOM_RT");
    KxDbView* view = GetView();
    if (!dragging_ || !view)
        return;
    const platform::Point at = view->State().WorldToPixel(point);
    if (!Follow(last_, at))
        return;
    // Moves on only after a step was applied, so small movements add up: two moves of 3 pixels in
    // one direction are ignored at first, then zoom together as 6, which exceeds the threshold of
    // 5.
    last_ = at;
    if (KxWindow* window = Window()) {
        window->UpdateScrollBars();
        window->Redraw();
    }
}

bool KxCmd_ZOOMRT::Follow(platform::Point from, platform::Point to)
{
    using namespace view_commands_detail;
    const int d = from.y - to.y;
    if (std::abs(d) <= kZoomStepPixels)
        return false;
    // The window's size is multiplied by the factor; the view's zoom takes a magnification.
    const double factor = 1 - d / kZoomDragPixels;
    // A jump of 300 pixels or more towards smaller y would give a zero or negative factor, which
    // cannot be inverted. A move from y 400 to 370 gives d = 30, factor 0.9 and a magnification of
    // about 1.11.
    if (factor <= 0)
        return false;
    SaveWindowOnce(kZoomDragToken);
    // The view is used unchecked, since DrawPreview calls Follow only when there is one.
    GetView()->State().ZoomScale(1 / factor, false, 0, 0);
    return true;
}

bool KxCmd_PANRT::Follow(platform::Point from, platform::Point to)
{
    const int dx = from.x - to.x;
    const int dy = from.y - to.y;
    const int least = CurrentOptions().panStep;
    // The step is skipped only when both axes are within the limit; once one exceeds it, both
    // offsets are applied.
    if (std::abs(dx) <= least && std::abs(dy) <= least)
        return false;
    SaveWindowOnce(view_commands_detail::kPanDragToken);
    KxViewState& state = GetView()->State();
    // Pixel y grows downwards and world y upwards, hence the minus. At 0.5 units per pixel, a drag
    // of 10 pixels to the right gives dx = -10 and pans by (-5, 0).
    state.Pan(dx * state.unitsPerPixel, -dy * state.unitsPerPixel);
    return true;
}

void KxCmd_PANRT::SetDragging(bool on)
{
    // Worked out before the base class takes the new state. Start and Finish also switch dragging
    // off, and without a drag in progress that causes no redraw.
    const bool ended = dragging_ && !on;
    KxCmdRealTimeView::SetDragging(on);
    KxWindow* window = Window();
    if (!window)
        return;
    window->realTimePan = on;
    if (ended)
        window->Redraw();
}

} // namespace kx
