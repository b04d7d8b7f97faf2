#include "display/view_raster.h"

#include "database/view.h"
#include "display/view_paint.h"
#include "foundation/image_library.h"
#include "foundation/path_text.h"
#include "foundation/vy_dib.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace view_raster_detail {

constexpr double kMaxImageBytes = 2'000'000'000;
constexpr double kWholePixelSlack = 1e-4;

// The view painted into a new 32-bit bitmap of the window's pixels; none for a size RenderToDib refuses.
std::shared_ptr<platform::Bitmap> RenderPicture(const CGeRect* rect, KxDbView& view, double scale)
{
    KxViewState& state = view.State();
    CGeRect window = rect ? *rect : state.visibleWindow;
    if (!window.IsNonZero())
        window = state.ShownExtents();
    const double width = window.Width() * scale;
    const double height = window.Height() * scale;
    if (!(width >= 2 && height >= 2) ||
        std::ceil(width * 3 / 4) * 4 * std::floor(height) + 2048 > kMaxImageBytes)
        return nullptr;
    // A size a rounding hair below a whole pixel (a scale fitted to a pixel count) keeps that pixel.
    const int pixelsWide = int(width + kWholePixelSlack);
    const int pixelsHigh = int(height + kWholePixelSlack);
    std::shared_ptr<platform::Bitmap> picture = platform::Bitmap::CreateCompatible(pixelsWide, pixelsHigh);
    if (!picture)
        return nullptr;
    platform::Canvas canvas(platform::CanvasKind::Memory, picture);
    KxViewWindowScope scope(state, window, pixelsWide, pixelsHigh);
    KxPaintArgs paint;
    paint.Set(&canvas, nullptr, &view, nullptr, nullptr);
    Paint(state, paint);
    return picture;
}

// Packs the picture's pixels, in place, into 24-bit rows of the BMP layout (bottom row first, each
// padded to 4 bytes) from the start of its storage, and answers them: a picture as large as memory
// allows then needs no second copy to be written. The picture is not drawn on afterwards. None when
// its rows do not lie bottom-up.
const uint8_t* PackOpaqueRows(platform::Bitmap& picture)
{
    std::ptrdiff_t rowStride = 0;
    uint32_t* top = picture.PixelsForWriting(rowStride);
    const int width = picture.Width();
    const int height = picture.Height();
    if (!top || rowStride >= 0)
        return nullptr;
    // The row lowest in memory is the bottom one. Rows are packed from there upwards: a packed row
    // is never longer than a 32-bit one, so no pixel is overwritten before it is read.
    const uint32_t* bottom = top + std::ptrdiff_t(height - 1) * rowStride;
    auto* packed = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(bottom));
    const size_t packedStride = size_t(CVyDib::StrideFor(width, 24));
    for (int row = 0; row < height; ++row) {
        const uint32_t* source = bottom - std::ptrdiff_t(row) * rowStride;
        uint8_t* target = packed + size_t(row) * packedStride;
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = source[x];
            target[3 * x] = uint8_t(pixel);
            target[3 * x + 1] = uint8_t(pixel >> 8);
            target[3 * x + 2] = uint8_t(pixel >> 16);
        }
        std::fill(target + 3 * size_t(width), target + packedStride, uint8_t{0});
    }
    return packed;
}

} // namespace view_raster_detail

void RasterSettingsInit(KxRasterSettings& settings, std::u16string_view folder)
{
    settings = KxRasterSettings{};
    settings.fileName = std::u16string(folder) + (ImageLibraryLoaded() ? u"/Image001.png" : u"/Image001.bmp");
}

bool RenderToDib(const CGeRect* rect, KxDbView& view, CVyDib& bitmap, double scale)
{
    using namespace view_raster_detail;
    const std::shared_ptr<platform::Bitmap> picture = RenderPicture(rect, view, scale);
    const uint8_t* rows = picture ? PackOpaqueRows(*picture) : nullptr;
    return rows && bitmap.Create(picture->Width(), picture->Height(), 24, rows);
}

bool Rasterize(KxDbView& view, const CGeRect& rect, std::u16string_view fileName, double scale)
{
    using namespace view_raster_detail;
    if (GetFileExt(fileName) == u"bmp") {
        CVyDib bitmap;
        return RenderToDib(&rect, view, bitmap, scale) && bitmap.SaveBmpFile(fileName);
    }
    if (!ImageLibraryLoaded())
        return false;
    const std::shared_ptr<platform::Bitmap> picture = RenderPicture(&rect, view, scale);
    const uint8_t* rows = picture ? PackOpaqueRows(*picture) : nullptr;
    return rows && SaveRowsWithImageLibrary(fileName, picture->Width(), picture->Height(), 24, nullptr, rows);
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
