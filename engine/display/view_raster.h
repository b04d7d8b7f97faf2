#pragma once
// Pictures of a view outside its window: a bitmap in memory, a raster file, a BMP image in memory,
// and the small preview stored in the native drawing file.
#include "foundation/ge_rect.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kx {

class CVyDib;
class KxDbView;

constexpr int kPreviewMaxWidth = 301;
constexpr int kPreviewMaxHeight = 226;

// Paints the world rectangle (none: the view's visible window; all zero: its content extents) at
// scale pixels per drawing unit into a 24-bit bitmap, on the view's background. False, and the bitmap
// left as it was, below 2 pixels either way or beyond about 2 GB of pixels.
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
