/*
 * Draws the picture carried by a drawing file: Paint reads it into the reused buffer, decodes it
 * as a bitmap and has FitPreview place it in the panel.
 */
#include "dialogs/drawing_preview.h"

#include "database/drawing_file_identity.h"
#include "foundation/vy_dib.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/control_drawing.h"

#include <algorithm>
#include <cmath>

namespace kx {

platform::Rect FitPreview(int pictureWidth, int pictureHeight, const platform::Rect& box)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    // The smaller ratio makes both sides fit: a 200 by 100 picture in a 100 by 100 box is scaled
    // by 0.5 to 100 by 50 and starts 25 below the top.
    const double scale = std::min(double(box.Width()) / pictureWidth, double(box.Height()) / pictureHeight);
    const int width = int(std::floor(pictureWidth * scale + 0.5));
    const int height = int(std::floor(pictureHeight * scale + 0.5));
    const int left = box.left + (box.Width() - width) / 2;
    const int top = box.top + (box.Height() - height) / 2;
    return {left, top, left + width, top + height};
}

void DrawingPreview::Paint(platform::Canvas& canvas, const platform::Rect& box, std::u16string_view path)
{
    canvas.FillRect(box, platform::Brush::SolidColor(platform::kWindowFace));
    const int64_t size = path.empty() ? 0 : ExtractFilePreview(path, buffer_.data(), buffer_.size());
    CVyDib picture;
    // The box is already filled at this point, so leaving without a picture still erases the
    // previous one.
    if (size <= 0 || !picture.FromBmpImage(buffer_.data(), size_t(size)))
        return;
    const platform::DibView view = picture.View();
    const platform::Rect place = FitPreview(view.width, view.Rows(), box);
    if (!place.IsEmpty())
        canvas.DrawDib(place, view, {0, 0, view.width, view.Rows()});
}

} // namespace kx
