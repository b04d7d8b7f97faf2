#include "display/view_raster.h"

#include "database/view.h"
#include "display/view_paint.h"
#include "foundation/image_library.h"
#include "foundation/vy_dib.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace view_raster_detail {

constexpr double kMaxImageBytes = 2'000'000'000;
constexpr double kWholePixelSlack = 1e-4;

} // namespace view_raster_detail

void RasterSettingsInit(KxRasterSettings& settings, std::u16string_view folder)
{
    settings = KxRasterSettings{};
    settings.fileName = std::u16string(folder) + (ImageLibraryLoaded() ? u"/Image001.png" : u"/Image001.bmp");
}

bool RenderToDib(const CGeRect* rect, KxDbView& view, CVyDib& bitmap, double scale)
{
    KxViewState& state = view.State();
    CGeRect window = rect ? *rect : state.visibleWindow;
    if (!window.IsNonZero())
        window = state.contentExtents;
    const double width = window.Width() * scale;
    const double height = window.Height() * scale;
    if (!(width >= 2 && height >= 2) ||
        std::ceil(width * 3 / 4) * 4 * std::floor(height) + 2048 > view_raster_detail::kMaxImageBytes)
        return false;
    // A size a rounding hair below a whole pixel (a scale fitted to a pixel count) keeps that pixel.
    const int pixelsWide = int(width + view_raster_detail::kWholePixelSlack);
    const int pixelsHigh = int(height + view_raster_detail::kWholePixelSlack);
    std::shared_ptr<platform::Bitmap> section = platform::Bitmap::CreateDib(pixelsWide, pixelsHigh, 24);
    if (!section)
        return false;
    {
        platform::Canvas canvas(platform::CanvasKind::Memory, section);
        KxViewWindowScope scope(state, window, pixelsWide, pixelsHigh);
        KxPaintArgs paint;
        paint.Set(&canvas, nullptr, &view, nullptr, nullptr);
        Paint(state, paint);
    }
    return bitmap.Create(pixelsWide, pixelsHigh, 24, section->Bits());
}

bool Rasterize(KxDbView& view, const CGeRect& rect, std::u16string_view fileName, double scale)
{
    CVyDib bitmap;
    return RenderToDib(&rect, view, bitmap, scale) && bitmap.SaveFile(fileName);
}

uint32_t RasterizeMem(KxDbView& view, const CGeRect& rect, uint8_t* buffer, double scale)
{
    CVyDib bitmap;
    return RenderToDib(&rect, view, bitmap, scale) ? bitmap.ToBmpImage(buffer) : 0;
}

uint32_t MakePreview(KxDbView& view, std::unique_ptr<uint8_t[]>& image)
{
    image.reset();
    const CGeRect window = view.State().visibleWindow;
    const double scale =
        std::min(kPreviewMaxHeight / (window.Height() + 1e-6), kPreviewMaxWidth / (window.Width() + 1e-6));
    CVyDib bitmap;
    if (!RenderToDib(&window, view, bitmap, scale))
        return 0;
    const uint32_t size = bitmap.ToBmpImage(nullptr);
    image = std::make_unique<uint8_t[]>(size);
    bitmap.ToBmpImage(image.get());
    return size;
}

} // namespace kx
