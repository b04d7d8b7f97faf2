/*
 * Shows a bitmap placed in the drawing, as a sampled picture or as a frame hatched with lines. The
 * constructor works out the turned corners and their bounding box once, and drawing, extents and
 * hit tests all build on these. Draw chooses by pass: the normal pass goes to the picture alone,
 * the highlight pass to picture and frame, the plain pass draws nothing, and other passes draw the
 * frame. In a nested, rotated view each pass draws the frame.
 */
#include "display/disp_image.h"

#include "display/display_builders.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_transform.h"
#include "foundation/vy_dib.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kx {

namespace disp_image_detail {

// Stretches the bitmap over the destination (left, top, width, height in pixels) by nearest pixel,
// sampling only the destination pixels inside the clip rectangle: the work is the visible area's at
// any zoom, and a deep zoom stays exact.
void DrawVisiblePart(platform::Canvas& dc, const platform::DibView& source, double left, double top, double width,
                     double height, const platform::Rect& clip)
{
    // This also keeps the divisions by width and height below away from zero.
    if (width < 1 || height < 1 || !source.IsValid())
        return;
    // Whole pixels: the destination's corner and size are whole numbers.
    const platform::Rect visible{static_cast<int>(std::max(left, double(clip.left))),
                                 static_cast<int>(std::max(top, double(clip.top))),
                                 static_cast<int>(std::min(left + width, double(clip.right))),
                                 static_cast<int>(std::min(top + height, double(clip.bottom)))};
    // The limits were clamped as doubles before conversion, so an image reaching from -1e10 to
    // 1e10 ends at the clip's own edges instead of overflowing an int.
    if (visible.IsEmpty())
        return;
    // The source column depends only on x, so it is worked out once and reused for each row.
    std::vector<int> columns(visible.Width());
    for (int x = 0; x < visible.Width(); ++x) {
        // The half samples at the middle of a destination pixel: 4 source columns over 8 pixels
        // put pixel 0 at 0.25, column 0, and pixel 7 at 3.75, column 3.
        const double column = std::floor((visible.left + x + 0.5 - left) * source.width / width);
        // Guards against rounding that would land one past the last column.
        columns[x] = std::min(source.width - 1, static_cast<int>(column));
    }
    std::vector<uint32_t> pixels(size_t(visible.Width()) * visible.Height());
    for (int y = 0; y < visible.Height(); ++y) {
        const double row = std::floor((visible.top + y + 0.5 - top) * source.Rows() / height);
        const int sourceRow = std::min(source.Rows() - 1, static_cast<int>(row));
        for (int x = 0; x < visible.Width(); ++x)
            pixels[size_t(y) * visible.Width() + x] = source.PixelAt(columns[x], sourceRow);
    }
    // The negative height marks the rows as running from the top down, the order the loop filled
    // them in. The view only points into pixels, which must live until the draw call is done.
    const platform::DibView part{visible.Width(),
                                 -visible.Height(),
                                 32,
                                 reinterpret_cast<const uint8_t*>(pixels.data()),
                                 pixels.size() * sizeof(uint32_t),
                                 nullptr,
                                 0};
    // Source and destination have the same size, so nothing is stretched a second time.
    dc.DrawDib(visible, part, {0, 0, visible.Width(), visible.Height()});
}

} // namespace disp_image_detail

CDispImage::CDispImage(CDispDbEnt* entity, const CGePoint& lowerLeft, double imageWidth,
                       double imageHeight, const CVyDib* bitmap, double angle)
    : CDispObj(kDispImage, entity),
      source(bitmap),
      position(lowerLeft),
      width(imageWidth),
      height(imageHeight),
      rotation(angle)
{
    // The corners go round the frame from the lower left through the upper left, so neighbours in
    // the array share an edge; Frame and DrawFrame rely on this order.
    corners[0] = position;
    corners[1] = {position.x, position.y + height};
    corners[2] = {position.x + width, position.y + height};
    corners[3] = {position.x + width, position.y};
    for (CGePoint& corner : corners)
        RotatePoint(corner, position, rotation);
    // Two opposite corners are not enough once turned: an image 4 wide and 2 high, turned a
    // quarter counterclockwise about the origin, spans -2 to 0 in x and 0 to 4 in y.
    box.Set(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    for (const CGePoint& corner : corners)
        box.AddPoint(corner);
}

void CDispImage::UpdateExtents()
{
    SetExtents(box);
}

void CDispImage::Frame(CGeVertexList& outline) const
{
    outline.SetPoints(corners, 4, true);
}

void CDispImage::Draw(platform::Canvas& dc, CDispList& list)
{
    const int pass = list.state.pass;
    // Inside a turned viewport the picture cannot be turned with the view: only its frame shows.
    if (!(list.nested && list.rotated)) {
        if (pass == kPassNormal || pass == kPassHighlight)
            DrawPicture(dc, list);
        // The highlight pass does not stop here, so its frame is drawn over the picture.
        if (pass == kPassNormal || pass == kPassPlain)
            return;
    }
    DrawFrame(dc, list);
}

void CDispImage::DrawPicture(platform::Canvas& dc, const CDispList& list) const
{
    // A turned image needs a turned copy of its bitmap, which the bitmap cannot make yet: until then
    // a turned image shows only its frame.
    if (rotation != 0 || !source || !source->HasPixels())
        return;
    // Only an unturned image gets this far, so the box is the image's own rectangle.
    const platform::Point lowerLeft = list.WorldToPixel(box.x1, box.y1);
    // Rounds to whole pixels, as DrawVisiblePart expects; an image under half a pixel becomes 0
    // and is not drawn.
    const double columns = std::trunc(box.Width() / list.unitsPerPixel + 0.5);
    const double rows = std::trunc(box.Height() / list.unitsPerPixel + 0.5);
    // The clip's right and bottom edges are exclusive, so one is added to keep the last visible
    // column and row.
    const platform::Rect clip{list.pixelLeft, list.pixelTop, list.pixelRight + 1, list.pixelBottom + 1};
    // Pixel rows count downwards: a lower left corner at row 199 with 100 rows gives top 100,
    // covering rows 100 to 199.
    disp_image_detail::DrawVisiblePart(dc, source->View(), lowerLeft.x, lowerLeft.y + 1 - rows, columns, rows, clip);
}

void CDispImage::DrawFrame(platform::Canvas& dc, const CDispList& list) const
{
    platform::Point outline[5];
    for (int i = 0; i < 4; ++i)
        outline[i] = list.PointToPixel(corners[i]);
    outline[4] = outline[0];
    dc.Polyline(outline);

    // Only the lines that can cross the visible box: the box seen from the image's own axes.
    CGePoint visible[4];
    list.visibleBox.GetCorners(visible);
    double lowU = INFINITY, highU = -INFINITY, lowV = INFINITY, highV = -INFINITY;
    // Turning the visible corners back by the image's angle gives the range of offsets along its
    // width (U) and height (V) that can show.
    for (CGePoint& corner : visible) {
        RotatePoint(corner, position, -rotation);
        lowU = std::min(lowU, corner.x - position.x);
        highU = std::max(highU, corner.x - position.x);
        lowV = std::min(lowV, corner.y - position.y);
        highV = std::max(highV, corner.y - position.y);
    }
    // Takes points in the unturned image and turns them into place, so the loops can work along
    // straight axes.
    auto line = [&](CGePoint from, CGePoint to) {
        RotatePoint(from, position, rotation);
        RotatePoint(to, position, rotation);
        dc.MoveTo(list.PointToPixel(from));
        dc.LineTo(list.PointToPixel(to));
    };
    // The spacing is fixed in pixels, so the lines stay equally far apart on screen at each zoom.
    const double step = kHatchPixels * list.unitsPerPixel;
    for (double k = std::max(1.0, std::ceil(lowV / step)); k * step < height && k * step <= highV; ++k)
        line({position.x, position.y + k * step}, {position.x + width, position.y + k * step});
    for (double k = std::max(1.0, std::ceil(lowU / step)); k * step < width && k * step <= highU; ++k)
        line({position.x + k * step, position.y}, {position.x + k * step, position.y + height});
}

bool CDispImage::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    CGeVertexList outline;
    // The turned outline is tested, not the bounding box, which is larger for a slanted image.
    Frame(outline);
    return outline.CrossesRect(rect);
}

bool CDispImage::IsInsidePolygon(const CGeVertexList& polygon) const
{
    return std::all_of(corners, corners + 4,
                       [&](const CGePoint& corner) { return PointInPolygon(corner, polygon) != kGeOutside; });
}

bool CDispImage::ContainsPoint(const CGePoint& point) const
{
    CGeVertexList outline;
    Frame(outline);
    // A point on the frame itself counts as a hit.
    return PointInPolygon(point, outline) != kGeOutside;
}

CDispImage* DispAddImage(CDispList& list, CDispDbEnt* entity, const CGePoint& position, double width, double height,
                         const CVyDib* bitmap, double rotation)
{
    if (!list.CurrentGroup())
        return nullptr;
    auto image = std::make_unique<CDispImage>(entity, position, width, height, bitmap, rotation);
    TakeEntityPartColors(*image, 0, KxObjectColors::Entity, true);
    return JoinCurrentGroup(list, std::move(image));
}

} // namespace kx
