// The drawing window's side of layout viewports: showing a viewport's model region and, back, the
// layout of an active region, activating and deactivating viewports, the context-menu entries for
// them, and the active regions' frames and grips over model space with their grip drags.
#include "commands/window.h"
#include "database/act_vport.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "database/viewport_base.h"
#include "display/pixel_markers.h"
#include "foundation/engine_options.h"
#include "foundation/ge_rect.h"
#include "foundation/lang_tables.h"
#include "platform/gfx/canvas.h"

#include <array>

namespace kx {

namespace window_viewports_detail {

constexpr platform::Color kGrey = platform::Rgb(128, 128, 128);
// Regions are shown with a margin so that their frame stays in sight.
constexpr double kRegionMargin = 1.5;
constexpr int kLayerCommand = 501;

// The paper layout's viewport under the point, or none on any other block.
KxDbViewportBase* ViewportUnder(const KxDbBlock& block, const CGePoint& point)
{
    // The type is tested first, so on model space or an ordinary block no viewport is looked up.
    // Callers use the null to tell the two sides apart.
    return block.Type() == kBlockPaperSpace ? block.GetVportAtPoint(point) : nullptr;
}

} // namespace window_viewports_detail

// Does nothing when model space is already shown or a block is being edited, so callers can't take
// it for granted that the model is on view afterwards.
void KxWindow::ShowModel()
{
    KxDbDrawing* drawing = GetDrawing();
    KxDbBlock* block = GetBlock();
    if (!drawing || !block || block->IsModelSpace() || EditsBlock())
        return;
    // An ordinary block is left by pointing the same view at model space and then updating the
    // references to the block. The zoom history goes last, so zooms made inside the block can't be
    // recalled over the model.
    if (block->Type() == kBlockOrdinary) {
        view_->SetBlock(drawing->ModelSpace(), true);
        drawing->UpdateBlockRefs(block, true);
        ZoomExtents();
        view_->State().ClearZoomHistory();
        return;
    }
    // From a layout no view is repointed; the drawing's first view is selected instead.
    if (KxDbView* first = drawing->Views().FirstView())
        SelectView(first, true);
}

void KxWindow::ZoomToRegion(const CGeRect& region)
{
    // A copy is enlarged, so the viewport's own rectangle is left alone.
    CGeRect shown = region;
    ScaleRect(shown, window_viewports_detail::kRegionMargin, true);
    ZoomRect(shown.x1, shown.y1, shown.x2, shown.y2);
}

// The model's selection is dropped before the zoom. The viewport's view window is in model
// coordinates, so the zoom is made only if ShowModel really brought up model space.
void KxWindow::ShowModelRegion(KxDbViewportBase& viewport)
{
    KxDbBlock* model = GetDrawing()->ModelSpace();
    ShowModel();
    model->Unselect();
    if (GetBlock() == model)
        ZoomToRegion(viewport.ViewWindow());
}

// Activates first and shows after, so the model comes up with the region's record already in its
// list.
void KxWindow::ShowActivatedRegion(KxDbViewportBase& viewport)
{
    GetDrawing()->ModelSpace()->SetVportActive(true, &viewport);
    ShowModelRegion(viewport);
}

// Works both ways. From a viewport on a layout it goes to the model and activates the region; from
// an active region it goes back to the layout that holds the viewport.
void KxWindow::ShowViewportRegion()
{
    KxDbBlock* block = GetBlock();
    if (!block)
        return;
    if (KxDbViewportBase* viewport = window_viewports_detail::ViewportUnder(*block, cursor_)) {
        ShowActivatedRegion(*viewport);
        return;
    }
    // On a layout with no viewport under the cursor there is nothing to show; active regions are
    // looked for only on other blocks.
    if (block->Type() == kBlockPaperSpace)
        return;
    KxActVport* record = block->ActVportAtPoint(cursor_);
    if (!record)
        return;
    KxDbViewportBase& viewport = *record->viewport;
    // The viewport knows the block it lies on, and the layout's view is found from that block.
    KxDbView* layout = GetDrawing()->Views().GetByBlock(viewport.Block());
    if (!layout)
        return;
    SelectView(layout, true);
    // The viewport's place on the sheet, in paper coordinates, where ShowModelRegion zooms to the
    // part of the model it shows.
    ZoomToRegion(viewport.SheetRect());
}

void KxWindow::SetViewportActive(bool on)
{
    KxDbBlock* block = GetBlock();
    KxDbViewportBase* viewport = block ? window_viewports_detail::ViewportUnder(*block, cursor_) : nullptr;
    // A viewport already in the wanted state is left alone, so activating twice doesn't move the
    // view again.
    if (!viewport || viewport->IsActive() == on)
        return;
    if (on) {
        ShowActivatedRegion(*viewport);
        return;
    }
    // Deactivating keeps the layout on view, unlike activating, which goes over to the model. The
    // active state is held by model space even though the viewport lies on the layout.
    GetDrawing()->ModelSpace()->SetVportActive(false, viewport);
    Escape();
    Redraw();
}

// Returns true whenever a viewport was under the cursor, whichever way it went. An active one is
// switched off in place; an inactive one is entered without being activated.
bool KxWindow::ToggleViewportAtCursor()
{
    KxDbBlock* block = GetBlock();
    KxDbViewportBase* viewport = block ? window_viewports_detail::ViewportUnder(*block, cursor_) : nullptr;
    if (!viewport)
        return false;
    Escape();
    if (viewport->IsActive()) {
        GetDrawing()->ModelSpace()->SetVportActive(false, viewport);
        Redraw();
    } else {
        // The user goes to the model through the viewport; the region's editing frame and grips
        // are for the context menu's activation, asked for by name.
        ShowModelRegion(*viewport);
    }
    return true;
}

void KxWindow::EscapeActiveRegions()
{
    KxDbBlock* block = GetBlock();
    // Active regions give way to whatever else is in progress: a running command, a print preview,
    // a hooked grip or a selection keeps them as they are.
    if (running_ || printPreview || gripHooked_ || !block || !block->IsModelSpace() || !block->FirstActVport() ||
        block->Selection().Count() > 0)
        return;
    // Cleared before the regions are switched off, so no drag is left pointing at a record that is
    // going away.
    movingViewport_ = nullptr;
    block->SetVportActive(false, nullptr);
    Redraw();
}

// Appends nothing and returns false when the cursor is over neither a viewport nor an active
// region. Otherwise the zoom entries follow the viewport's own.
bool KxWindow::AddViewportMenu(platform::Menu* menu)
{
    using namespace window_viewports_detail;
    KxDbBlock* block = GetBlock();
    auto item = [menu](std::u16string_view key, int id) { platform::AppendMenuItem(menu, id, GetLangText(key)); };
    if (KxDbViewportBase* viewport = ViewportUnder(*block, cursor_)) {
        if (viewport->IsActive()) {
            item(u"LMI_VP_MODEL", 426);
            item(u"LMI_VP_DEACT", 428);
        } else {
            item(u"LMI_VP_ACT", 427);
        }
        // The viewport's layers are set in the LAYER command's dialog, offered once it is there.
        if (FindCommandById(kLayerCommand))
            item(u"LMI_VP_LAYERS", kLayerCommand);
    } else if (block->Type() != kBlockPaperSpace && block->ActVportAtPoint(cursor_)) {
        // The same id as the entry that goes to the model; the block on view tells the two
        // directions apart.
        item(u"LMI_VP_LAYOUT", 426);
    } else {
        return false;
    }
    platform::AppendMenuSeparator(menu);
    item(u"LMI_ZOOMEXT", 403);
    item(u"LMI_ZOOMWIN", 421);
    item(u"LMI_ZOOMPREV", 405);
    if (ClipboardHasData()) {
        platform::AppendMenuSeparator(menu);
        item(u"LMI_CBPASTE", 303);
    }
    return true;
}

bool KxWindow::SnapToActVportGrip(bool select, double aperture)
{
    KxDbBlock* block = GetBlock();
    return block && block->PickActVportGrip(select, aperture, cursor_);
}

// A grip is dragged by two presses: the first remembers the record whose grip is held, the second
// on the same record moves it to the cursor. True is returned whenever the block has active
// regions, even if no grip was held.
bool KxWindow::PressOnActVports()
{
    KxDbBlock* block = GetBlock();
    if (!block || !block->FirstActVport())
        return false;
    // The record is compared with the live one before use: its viewport may have gone meanwhile.
    KxActVport* dragged = block->GetGripActVport();
    if (movingViewport_ && movingViewport_ == dragged) {
        block->DragActVportGrip(*dragged, cursor_, nullptr);
        // -1 means that no grip of this record is being dragged.
        dragged->draggedGrip = -1;
        movingViewport_ = nullptr;
        Redraw();
    } else {
        // Null when no grip is held, which also drops a drag remembered from another record.
        movingViewport_ = dragged;
    }
    return true;
}

void KxWindow::DrawActVportFrames(platform::Canvas& dc)
{
    using namespace window_viewports_detail;
    KxDbBlock* block = GetBlock();
    if (!block || !block->IsModelSpace())
        return;
    const KxViewState& state = view_->State();
    const EngineOptions& options = CurrentOptions();
    for (const KxActVport* record = block->FirstActVport(); record; record = record->NextRecord()) {
        if (!record->box.Intersects(state.visibleWindow))
            continue;
        const KxActVportPoints& points = record->points;
        auto pixel = [&state](const CGePoint& p) { return state.WorldToPixel(p); };
        // The first corner is repeated as the fifth point, because a polyline doesn't close
        // itself.
        const std::array<platform::Point, 5> outline = {pixel(points.corners[0]), pixel(points.corners[1]),
                                                        pixel(points.corners[2]), pixel(points.corners[3]),
                                                        pixel(points.corners[0])};
        // Grip 0 is in the middle of the list, so the polyline forms two arms running from it to
        // grips 2 and 1.
        const std::array<platform::Point, 3> handles = {pixel(points.Grip(2)), pixel(points.Grip(0)),
                                                        pixel(points.Grip(1))};
        dc.SelectPen({platform::PenStyle::Solid, 3, options.selectPenColor});
        dc.Polyline(outline);
        dc.Polyline(handles);
        // The thin grey pen edges the grip squares, which are drawn after the lines so that they
        // lie on top.
        dc.SelectPen({platform::PenStyle::Solid, 1, kGrey});
        dc.SelectBrush(platform::Brush::SolidColor(options.gripColor));
        for (int grip = 0; grip < KxActVportPoints::kGripCount; ++grip)
            DrawSquareMark(dc, pixel(points.Grip(grip)), options.gripSize, true);
    }
}

void KxWindow::DrawActVportDrag(platform::Point at, platform::Canvas& dc)
{
    KxDbBlock* block = GetBlock();
    KxActVport* record = block ? block->GetGripActVport() : nullptr;
    if (!record)
        return;
    const KxViewState& state = view_->State();
    KxActVportPoints moved;
    // The moved points go to a local for the preview, where PressOnActVports passes null on the
    // press that ends the drag. If the drag is refused, nothing is drawn.
    if (!block->DragActVportGrip(*record, state.PixelToWorld(at.x, at.y), &moved))
        return;
    dc.MoveTo(at);
    // The line runs from the cursor to the grip's place in the record. No pen is chosen here, so
    // the caller's is used.
    dc.LineTo(state.WorldToPixel(record->points.Grip(record->draggedGrip)));
    std::array<platform::Point, 5> outline;
    for (size_t i = 0; i < outline.size(); ++i)
        outline[i] = state.WorldToPixel(moved.corners[i % 4]);
    dc.Polyline(outline);
}

} // namespace kx
