/*
 * Paints a model's display list through a rectangle on the paper, then marks that rectangle. Draw
 * turns the frame into device pixels, runs the model list's own Draw on the same canvas with a
 * request built from the view's scale, centre and rotation, and then puts back the clip region
 * that the nested paint drops. The marks come last, so they lie over the model. The queries look
 * at the frame alone, not at the model's objects.
 */
#include "display/disp_vport.h"

#include "display/display_builders.h"
#include "foundation/ge_polygon.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <optional>

namespace kx {

namespace disp_vport_detail {

// The frame seen through the pass: the active frame dotted, the selected one crossed.
void DrawFrameMarks(platform::Canvas& dc, const CDispList& list, const platform::Rect& frame, bool active)
{
    if (active) {
        const platform::Point outline[5] = {{frame.left, frame.bottom},
                                            {frame.right, frame.bottom},
                                            {frame.right, frame.top},
                                            {frame.left, frame.top},
                                            {frame.left, frame.bottom}};
        // Dotted and inverting, so that it shows on any drawing.
        const platform::Pen pen = dc.SelectPen({platform::PenStyle::Dot, 1, platform::Rgb(0, 0, 0)});
        const platform::BackgroundMode background = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
        const platform::MixMode mix = dc.SetMixMode(platform::MixMode::NotXorPen);
        dc.Polyline(outline);
        dc.SetMixMode(mix);
        dc.SetBackgroundMode(background);
        dc.SelectPen(pen);
    }
    if (list.state.pass != kPassHighlight)
        return;
    // Only the lines that can show, each kept within the view.
    const int step = CDispVport::kHatchPixels;
    // The clamp goes one pixel past the view, so the cut ends of long lines fall just outside it.
    const int left = std::clamp(frame.left, list.pixelLeft - 1, list.pixelRight + 1);
    const int right = std::clamp(frame.right, list.pixelLeft - 1, list.pixelRight + 1);
    const int top = std::clamp(frame.top, list.pixelTop - 1, list.pixelBottom + 1);
    const int bottom = std::clamp(frame.bottom, list.pixelTop - 1, list.pixelBottom + 1);
    // Starts a whole number of steps above the frame's bottom, so the lines keep their place on
    // the frame when the view moves, and skips those well below the view. With bottom 500,
    // pixelBottom 400 and step 20 the first line is at 500 - 20 * 5 = 400; with bottom 300 the
    // quotient is negative, max gives 1 and the first line is at 280.
    for (int y = frame.bottom - step * std::max(1, (frame.bottom - list.pixelBottom) / step);
         y > frame.top && y >= list.pixelTop; y -= step) {
        dc.MoveTo({left, y});
        dc.LineTo({right, y});
    }
    for (int x = frame.left + step * std::max(1, (list.pixelLeft - frame.left) / step);
         x < frame.right && x <= list.pixelRight; x += step) {
        dc.MoveTo({x, bottom});
        dc.LineTo({x, top});
    }
}

} // namespace disp_vport_detail

CDispVport::CDispVport(CDispDbEnt* entity, const CGeRect& frameRect, CDispList* modelList,
                       double scale, double rotation, const CGePoint& centre)
    : CDispObj(kDispVport, entity),
      frame(frameRect),
      model(modelList),
      viewScale(scale),
      viewRotation(rotation),
      viewCentre(centre)
{
}

void CDispVport::Draw(platform::Canvas& dc, CDispList& list)
{
    const platform::Point lowerLeft = list.PointToPixel(frame.GetPoint1());
    const platform::Point upperRight = list.PointToPixel(frame.GetPoint2());
    // Device y grows downwards, so the lower-left corner normally has the larger y; sorting gives
    // left <= right and top <= bottom, which the hatch loops rely on.
    const platform::Rect pixels{std::min(lowerLeft.x, upperRight.x), std::min(lowerLeft.y, upperRight.y),
                                std::max(lowerLeft.x, upperRight.x), std::max(lowerLeft.y, upperRight.y)};
    if (model && list.state.pass != kPassDrag) {
        CDispDrawArgs request;
        request.dc = &dc;
        request.left = pixels.left;
        request.top = pixels.top;
        request.right = pixels.right;
        request.bottom = pixels.bottom;
        request.centerX = viewCentre.x;
        request.centerY = viewCentre.y;
        // At 50 model units per layout unit and 0.1 layout units per pixel, one pixel covers 50 *
        // 0.1 = 5 model units.
        request.unitsPerPixel = viewScale * list.unitsPerPixel;
        request.rotation = viewRotation;
        request.nested = true;
        // Lineweights get the paper's units per pixel, without viewScale.
        request.lineweightUnitsPerPixel = list.unitsPerPixel;
        request.pan = list.state.pan;
        model->Draw(request);
        // The nested paint leaves the context unclipped and in its own text colour.
        dc.SelectClipRegion(list.clipRegion ? std::optional<platform::Region>(*list.clipRegion) : std::nullopt);
        list.textColor = CDispList::kNoTextColor;
    }
    int active = 0;
    // Active needs an owner, a true answer from its GetVportState and a value other than 0.
    disp_vport_detail::DrawFrameMarks(dc, list, pixels, owner && owner->GetVportState(1, active) && active != 0);
}

bool CDispVport::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    CGeVertexList outline;
    outline.SetRect(frame);
    return outline.CrossesRect(rect);
}

bool CDispVport::IsInsidePolygon(const CGeVertexList& polygon) const
{
    return PolygonContainsRect(polygon, frame);
}

CDispVport* DispAddVport(CDispList& list, CDispDbEnt* entity, const CGeRect& frame, CDispList* model, double scale,
                         double rotation, const CGePoint& viewCentre)
{
    if (!list.CurrentGroup())
        return nullptr;
    return JoinCurrentGroup(
        list, std::make_unique<CDispVport>(entity, frame, model, scale, rotation, viewCentre));
}

} // namespace kx
