#pragma once
// Pictures of a view outside its window: a bitmap in memory, a raster file, a BMP image in memory,
// and the small preview stored in the native drawing file.
#include "foundation/ge_rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kx {

class CVyDib;
class KxDbView;

// What the raster output of a view is asked for: the file, the scale in pixels per drawing unit (0:
// the raster dialog derives it from the view), the dialog's switch and the world rectangle (all 0:
// the whole view).
struct KxRasterSettings {
    std::u16string fileName;
    double scale = 0;
    int32_t flags = 1;
    CGeRect rect;
};

// The defaults: "Image001.png" in the folder (BMP when the image library is not loaded).
void RasterSettingsInit(KxRasterSettings& settings, std::u16string_view folder);

constexpr int kPreviewMaxWidth = 301;
constexpr int kPreviewMaxHeight = 226;

// Paints the world rectangle (none: the view's visible window; all zero: its content extents) at
// scale pixels per drawing unit into a 24-bit bitmap as on screen: the background, the display list
// and the grid when it is on. False, and the bitmap left as it was, below 2 pixels either way or
// beyond about 2 GB of pixels.
bool RenderToDib(const CGeRect* rect, KxDbView& view, CVyDib& bitmap, double scale);
// The rendered picture written to the file: BMP by the engine, other extensions through the image
// library when it is loaded. False when nothing was written.
bool Rasterize(KxDbView& view, const CGeRect& rect, std::u16string_view fileName, double scale);
// The rendered picture as a BMP file image written to the buffer (none: only its size); 0 when it
// could not be rendered.
uint32_t RasterizeMem(KxDbView& view, const CGeRect& rect, uint8_t* buffer, double scale);
// The view's visible window as a BMP file image of at most 301 × 226 pixels, in a new buffer; its
// size, or 0 (and no buffer) when nothing could be rendered.
uint32_t MakePreview(KxDbView& view, std::unique_ptr<uint8_t[]>& image);

} // namespace kx
