// How the ECW image shows itself: a self-drawn object that paints the visible part of its file, with
// its frame; the frame alone when the file is not open.
#include "entities/ecw_image.h"

#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "display/display_list.h"
#include "display/draw_state.h"
#include "foundation/ge_rect.h"
#include "foundation/ge_vertex_list.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace kx {

namespace ecw_image_display_detail {

void AddFrame(CDispList& list, KxDbECW& image)
{
    const std::array<CGePoint, 5> frame = image.FramePoints();
    const int size = int(frame.size());
    if (CDispShape* shape = DispAddShape(list, &image, size, 1, false, 1, nullptr, false))
        shape->SetVertices(frame, std::span<const int>(&size, 1));
}

// Whether the image's corners and size in pixels stay well inside the range of int.
bool FitsPixelRange(const CDispList& list, const KxDbECW& image)
{
    constexpr double kMostPixels = 1 << 30;
    const double left = (image.Position().x - list.centerX) / list.unitsPerPixel;
    const double bottom = (list.centerY - image.Position().y) / list.unitsPerPixel;
    const double width = image.Width() / list.unitsPerPixel;
    const double height = image.Height() / list.unitsPerPixel;
    return std::fabs(left) < kMostPixels && std::fabs(bottom) < kMostPixels && std::fabs(left + width) < kMostPixels &&
        std::fabs(bottom - height) < kMostPixels;
}

} // namespace ecw_image_display_detail

void KxDbECW::BuildDisplay(KxViewState& view, const CGeInsertXform* /*chain*/, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    if (view_) {
        CGeRect box;
        box.Set(position_.x, position_.y, position_.x + width_, position_.y + height_);
        DispAddUnknown(*list, this, box);
        if (borderLine_)
            ecw_image_display_detail::AddFrame(*list, *this);
    } else if (width_ > 0 && height_ > 0) {
        ecw_image_display_detail::AddFrame(*list, *this);
    } else {
        DispAddPoint(*list, this, position_, -1, 0);
    }
}

void KxDbECW::DrawSelf(platform::Canvas& dc, KxViewDisplay& display)
{
    if (!view_)
        return;
    auto& list = static_cast<CDispList&>(display);
    // A turned view would need a turned picture: there the frame stands alone, as it does at a zoom
    // whose pixel numbers would not fit the painter's integers.
    if (!list.rotated && ecw_image_display_detail::FitsPixelRange(list, *this)) {
        const platform::Point lowerLeft = list.WorldToPixel(position_.x, position_.y);
        const platform::Rect clip{list.pixelLeft, list.pixelTop, list.pixelRight + 1, list.pixelBottom + 1};
        const int columns = int(std::trunc(width_ / list.unitsPerPixel + 0.5));
        const int rows = int(std::trunc(height_ / list.unitsPerPixel + 0.5));
        DrawEcwView(&clip, rows, view_, dc, lowerLeft.x, lowerLeft.y, columns, int(info_.columns), int(info_.rows));
    }
    if (list.state.pass != kPassHighlight && list.state.pass != kPassDrag)
        return;
    const std::array<CGePoint, 5> corners = FramePoints();
    platform::Point frame[5];
    std::transform(corners.begin(), corners.end(), frame, [&](const CGePoint& c) { return list.PointToPixel(c); });
    dc.Polyline(frame);
    // The selection hatch, only where it can be seen.
    const double step = kHatchPixels * list.unitsPerPixel;
    const CGeRect& seen = list.visibleBox;
    auto line = [&](double x1, double y1, double x2, double y2) {
        dc.MoveTo(list.WorldToPixel(x1, y1));
        dc.LineTo(list.WorldToPixel(x2, y2));
    };
    const double top = std::min(position_.y + height_, std::max(seen.y1, seen.y2));
    for (double k = std::max(1.0, std::ceil((std::min(seen.y1, seen.y2) - position_.y) / step));
         position_.y + k * step < top; ++k)
        line(position_.x, position_.y + k * step, position_.x + width_, position_.y + k * step);
    const double right = std::min(position_.x + width_, std::max(seen.x1, seen.x2));
    for (double k = std::max(1.0, std::ceil((std::min(seen.x1, seen.x2) - position_.x) / step));
         position_.x + k * step < right; ++k)
        line(position_.x + k * step, position_.y, position_.x + k * step, position_.y + height_);
}

} // namespace kx
