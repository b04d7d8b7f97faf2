// What the drawing window draws over its view: the grips of the selection into the back buffer, and
// at every cursor move the cursor overlay over a copy of it (cross-hair, pick box or selection
// window, the grip being dragged, the command's rubber band, snap marks, the track line and the
// cursor tip).
#include "commands/measure_commands.h"
#include "commands/stretch_command.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/view.h"
#include "display/pixel_markers.h"
#include "display/selection_previews.h"
#include "display/snap_marks.h"
#include "display/view_drawing.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/ui/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace kx {

namespace window_overlays_detail {

// Outlines the grip marks in both grip painters, so that a mark stays visible on entities of the
// grip's own fill colour.
constexpr platform::Color kGrey = platform::Rgb(128, 128, 128);
constexpr uint8_t kSelectionAlpha = 61;

// The point pixels ahead of the pixel along a world angle (pixel rows grow downwards).
platform::Point Ahead(platform::Point from, double angle, double pixels)
{
    // Each offset is rounded to the nearest pixel, not cut off, so opposite angles give symmetric
    // marks. From (100, 100) along a quarter turn, 8 pixels give (100, 92); a negative distance
    // steps backwards.
    return {from.x + int(std::lround(std::cos(angle) * pixels)), from.y - int(std::lround(std::sin(angle) * pixels))};
}

void DrawOctagon(platform::Canvas& dc, platform::Point c)
{
    // Every corner is 3 pixels off on one axis and 1 on the other, so the mark is symmetric about
    // the centre and keeps its size whatever the grip size option says. Pen and brush are the
    // caller's.
    const std::array<platform::Point, 8> corners = {{{c.x - 3, c.y - 1},
                                                     {c.x - 1, c.y - 3},
                                                     {c.x + 1, c.y - 3},
                                                     {c.x + 3, c.y - 1},
                                                     {c.x + 3, c.y + 1},
                                                     {c.x + 1, c.y + 3},
                                                     {c.x - 1, c.y + 3},
                                                     {c.x - 3, c.y + 1}}};
    dc.Polygon(corners);
}

// An arrow head pointing along the angle: its tip 8 pixels ahead, its base 2 pixels back and 4 pixels
// to each side.
void DrawArrowHead(platform::Canvas& dc, platform::Point at, double angle)
{
    // At (50, 50) with angle 0 the base is (48, 50), the tip (58, 50) and the other corners (48,
    // 46) and (48, 54).
    const platform::Point base = Ahead(at, angle, -2);
    const std::array<platform::Point, 3> corners = {Ahead(at, angle, 8), Ahead(base, angle + M_PI / 2, 4),
                                                    Ahead(base, angle - M_PI / 2, 4)};
    dc.Polygon(corners);
}

// The half length of the cross-hair's arms by SIZECROSS: negative a size in pixels, 2 to 99 a share
// of the screen, otherwise the whole screen.
int CrossHalfLength()
{
    const int size = CurrentOptions().crossSize;
    if (size < 0)
        return -size;
    const platform::Size screen = platform::GetScreenSize();
    // The longer screen side serves as the half length, so the arms reach the window's edges from
    // any cursor position; DrawCrossHair cuts off the excess.
    int half = std::max(screen.width, screen.height);
    // Dividing by 200 takes the percentage and halves it at once: size 5 on a 1920 pixel wide
    // screen gives 48, a cross 96 pixels long. Sizes 0, 1 and from 100 up skip this and keep the
    // full length.
    if (size >= 2 && size < 100)
        half = half * size / 200;
    return half;
}

} // namespace window_overlays_detail

void KxWindow::DrawPaintOverlays(platform::Canvas& dc)
{
    // The pointer is tested first because it is null while no command runs.
    const bool stretching = running_ && running_->Id() == KxCmd_STRETCH::kId;
    // The stretch command's grips are drawn even with the grips option off, and they replace the
    // ordinary ones.
    if (stretching)
        DrawStretchGrips(dc);
    else if (CurrentOptions().grips)
        DrawGrips(dc);
    if (!stretching)
        DrawVertexNumbers(dc);
    DrawActVportFrames(dc);
    // The cast yields null both for another command and for no command at all, so no separate test
    // is needed.
    if (auto* measure = dynamic_cast<KxCmdMeasure*>(running_))
        measure->DrawOverlay(dc);
    if (printPreview)
        DrawPreviewFrame(dc, true);
}

void KxWindow::DrawGrips(platform::Canvas& dc)
{
    using namespace window_overlays_detail;
    KxDbBlock* block = GetBlock();
    if (!block || !block->Selection().FirstGrip())
        return;
    const KxViewState& state = view_->State();
    const EngineOptions& options = CurrentOptions();
    const platform::Color gripColor = options.gripColor;
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SelectBrush(platform::Brush::SolidColor(gripColor));
    for (const KxGrip* grip = block->Selection().FirstGrip(); grip; grip = grip->NextGrip()) {
        // The point depends on the zoom, since some grips are drawn away from their point.
        // HookGripAtCursor asks for it with the same unitsPerPixel, which keeps the hooked point
        // where the mark is seen.
        const platform::Point at = state.WorldToPixel(grip->GetPoint(state.unitsPerPixel));
        dc.SelectPen({platform::PenStyle::Solid, 1, kGrey});
        switch (grip->gripKind) {
        case kGripPoint:
            DrawSquareMark(dc, at, options.gripSize, true);
            break;
        case kGripRotation:
        case kGripHandle:
        case kGripVector:
            // These kinds get a stem from their base point: solid and 2 pixels wide for a
            // rotation, dotted for the other two.
            if (grip->gripKind == kGripRotation)
                dc.SelectPen({platform::PenStyle::Solid, 2, gripColor});
            else
                dc.SelectPen({platform::PenStyle::Dot, 1, gripColor});
            dc.MoveTo(state.WorldToPixel(grip->basePoint));
            dc.LineTo(at);
            // Back to grey before the octagon, which comes after the stem so that it covers the
            // stem's end.
            dc.SelectPen({platform::PenStyle::Solid, 1, kGrey});
            DrawOctagon(dc, at);
            break;
        default:
            // Direction grips, also those drawn away from their point, show an arrow head at
            // where they are drawn, along their own angle.
            DrawArrowHead(dc, at, grip->angle);
            break;
        }
    }
}

void KxWindow::DrawStretchGrips(platform::Canvas& dc)
{
    using namespace window_overlays_detail;
    KxDbBlock* block = GetBlock();
    if (!block)
        return;
    const KxViewState& state = view_->State();
    dc.SelectPen({platform::PenStyle::Solid, 1, kGrey});
    dc.SelectBrush(platform::Brush::SolidColor(platform::Rgb(255, 0, 0)));
    // Grips of other kinds are passed over, so stems and arrow heads are absent while stretching.
    for (const KxGrip* grip = block->Selection().FirstGrip(); grip; grip = grip->NextGrip())
        if (grip->gripKind == kGripPoint)
            DrawSquareMark(dc, state.WorldToPixel(grip->GetPoint(state.unitsPerPixel)), CurrentOptions().gripSize,
                           true);
}

void KxWindow::DrawCursor(platform::Canvas& dc, int px, int py, int keys, uint32_t color)
{
    using namespace window_overlays_detail;
    KxViewState& state = view_->State();
    const EngineOptions& options = CurrentOptions();
    const platform::Point at{px, py};
    dc.SelectPen({platform::PenStyle::Solid, 1, color});
    dc.SelectBrush(platform::Brush::None());
    // The cross-hair gives way to the selection window (mode 2) and to a real-time pan.
    if (options.cursorCross && selectMode != 2 && !realTimePan)
        DrawCrossHair(dc);
    DrawActVportDrag(at, dc);
    // Mode 1 shows the pick box in any case, mode 0 only when showPickBox asks for it.
    if (selectMode == 1 || (selectMode == 0 && showPickBox)) {
        DrawSquareMark(dc, at, options.pickBox, false);
    } else if (selectMode == 2) {
        CGeRect rect;
        rect.SetFromPoints(selCorner, cursor_);
        // The direction comes from the two points themselves: a cursor left of the first corner,
        // or exactly above or below it, makes a crossing window. With the corner at x = 10, a
        // cursor at 4 or 10 crosses and one at 11 does not.
        DrawSelectionRect(rect, dc, !(cursor_.x > selCorner.x), color);
    }
    CGePoint base;
    // Asked once, for both the grip drag and the running command's base mark below.
    const bool hasBase = GetRubberBase(base);
    // Nothing is previewed while the cursor is still on the hooked point, where the drop would
    // move nothing.
    if (gripHooked_ && hasBase && !PointsEqual(cursor_, hookedPoint_)) {
        if (KxDbBlock* block = GetBlock()) {
            // The entities as they would be with the grips dropped here, drawn in a working list.
            KxViewState work(state);
            // Point and angle are formed as in DropHookedGrips, so the preview shows what a drop
            // here would do. Change both together.
            PreviewGripMove(*block, work, cursor_, AngleFromPoints(cursor_, base));
            PaintPreview(*block, work, dc);
        }
        // Selected again because painting the preview may leave another pen in the canvas.
        dc.SelectPen({platform::PenStyle::Solid, 1, color});
        DrawViewLine(state, &dc, cursor_.x, cursor_.y, base.x, base.y);
    }
    if (running_) {
        // While the command is picking entities it only gets its prompt: neither its preview nor
        // the base mark is drawn.
        if (running_->IsPicking()) {
            running_->Prompt(u"SELECT_OBJECTS");
        } else {
            if (running_->GetCursor() != platform::Cursor::None)
                platform::SetCursor(running_->GetCursor());
            // The command's fields must be set before DrawPreview, which can then read the current
            // colour, keys and pixel from them.
            running_->previewColor = color;
            running_->keys = keys;
            running_->px = px;
            running_->py = py;
            running_->DrawPreview(dc, keys, cursor_);
            if (hasBase) {
                const platform::Point b = state.WorldToPixel(base);
                dc.SelectPen({platform::PenStyle::Solid, 1, color});
                dc.SelectBrush(platform::Brush::None());
                // The circle goes on after the command's preview, so the rubber band does not
                // cover it.
                dc.Ellipse({b.x - 3, b.y - 3, b.x + 4, b.y + 4});
            }
        }
    }
    // Snap marks appear during a command or a grip drag. If a command runs, its usesObjectSnap
    // decides, even with a grip hooked.
    if ((running_ || gripHooked_) && state.snap.IsActive() && (!running_ || running_->usesObjectSnap)) {
        dc.SelectPen({platform::PenStyle::Solid, 1, color});
        if (options.snapApertureBox)
            DrawApertureBox(dc, at, options.snapMarkerSize);
        if (options.snapMarker && snapMarkKind != 0)
            DrawSnapMark(dc, state.WorldToPixel(snapMark), snapMarkKind, options.snapMarkerSize,
                         options.snapMarkerColor, false);
        CGePoint from;
        CGePoint to;
        if (state.polar.IsOn() && state.polar.GetTrackLine(from, to)) {
            DrawViewTrackLine(state, dc, from.x, from.y, to.x, to.y, color);
            // The track line is used up by drawing it: unless it is set again, the next cursor
            // overlay shows none.
            state.polar.SetTrackLine(nullptr, nullptr);
        }
    }
    // Prompts of one or two characters get no tip.
    if (prompt_.size() > 2) {
        dc.SelectFont(platform::Font::DefaultGui());
        dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
        dc.SetBackgroundColor(platform::Rgb(255, 255, 200));
        dc.SetTextColor(platform::Rgb(0, 0, 0));
        dc.TextOut({px + 18, py + 16}, prompt_);
    }
}

void KxWindow::DrawCrossHair(platform::Canvas& dc)
{
    if (!view_)
        return;
    const int half = window_overlays_detail::CrossHalfLength();
    // The cross is placed by the world cursor, whereas the pick box uses the raw mouse pixel, so
    // the two part when cursor_ is not under the mouse.
    const platform::Point c = view_->State().WorldToPixel(cursor_);
    // The arms are clamped to the window: with half 1920, c.x 500 and width_ 800 the line runs
    // from 0 to 800.
    dc.MoveTo({std::max(0, c.x - half), c.y});
    dc.LineTo({std::min(width_, c.x + half), c.y});
    dc.MoveTo({c.x, std::max(0, c.y - half)});
    dc.LineTo({c.x, std::min(height_ + 1, c.y + half)});
}

void KxWindow::DrawSelectionRect(const CGeRect& rect, platform::Canvas& dc, bool crossing, uint32_t color)
{
    using namespace window_overlays_detail;
    const KxViewState& state = view_->State();
    // World y grows upwards and pixel rows downwards, so the top left pixel takes y2 and the
    // bottom right one y1.
    const platform::Point topLeft = state.WorldXYToPixel(rect.x1, rect.y2);
    const platform::Point bottomRight = state.WorldXYToPixel(rect.x2, rect.y1);
    if (crossing) {
        dc.SelectPen({platform::PenStyle::Dot, 1, color});
        // The gaps of the dotted pen must let the view show through instead of being filled with
        // the background colour.
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    }
    // The first corner is repeated at the end because a polyline does not close itself.
    const std::array<platform::Point, 5> outline = {topLeft, platform::Point{bottomRight.x, topLeft.y}, bottomRight,
                                                    platform::Point{topLeft.x, bottomRight.y}, topLeft};
    dc.Polyline(outline);
    const platform::Rect inside{topLeft.x + 1, topLeft.y + 1, bottomRight.x - 1, bottomRight.y - 1};
    // The tint starts one pixel inside the outline. A window too small for it, say 4 pixels wide
    // with 2 left inside, keeps just the outline, and no bitmap is created with an empty or
    // negative size.
    if (inside.Width() <= 2 || inside.Height() <= 2)
        return;
    std::shared_ptr<platform::Bitmap> fill = platform::Bitmap::CreateDib(inside.Width(), inside.Height(), 32);
    if (!fill)
        return;
    const platform::Color tint = crossing ? platform::Rgb(0, 255, 63) : platform::Rgb(0, 127, 255);
    // The temporary canvas ends with this statement, so the bitmap is finished and released before
    // it is blended.
    platform::Canvas(platform::CanvasKind::Memory, fill)
        .FillRect({0, 0, inside.Width() + 1, inside.Height() + 1}, platform::Brush::SolidColor(tint));
    dc.AlphaBlend(inside, *fill, {0, 0, inside.Width(), inside.Height()}, kSelectionAlpha, false);
}

} // namespace kx
