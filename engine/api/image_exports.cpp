// The image family: the pixels, palette and transparent colour of an image record's picture. A
// colour component is taken as its low byte.
#include "database/image.h"
#include "database/table_record.h"
#include "engine/api/export_frame.h"

#include <cstdint>

using namespace kx;

namespace image_exports_detail {

KxDbImage* AsImage(KxHandle handle)
{
    return static_cast<KxDbImage*>(AsTableRecord(handle, int(KxObjectType::Image)));
}

} // namespace image_exports_detail

extern "C" {

int kxImageSetPixelRGB(KxHandle image, int x, int y, int red, int green, int blue)
{
    KxDbImage* record = image_exports_detail::AsImage(image);
    return record && record->SetPixelRGB(x, y, uint8_t(red), uint8_t(green), uint8_t(blue)) ? 1 : 0;
}

int kxImageSetPixelI(KxHandle image, int x, int y, int paletteIndex)
{
    KxDbImage* record = image_exports_detail::AsImage(image);
    // The index is cut to its low byte too: 257 is passed on as 1.
    return record && record->SetPixelI(x, y, uint8_t(paletteIndex)) ? 1 : 0;
}

int kxImageGetPixelRGB(KxHandle image, int x, int y, int* red, int* green, int* blue)
{
    const KxDbImage* record = image_exports_detail::AsImage(image);
    // The record fills bytes and the host reads ints, so the values pass through locals; the three
    // targets are written together or, on failure, left as they were.
    uint8_t r = 0, g = 0, b = 0;
    if (!record || !red || !green || !blue || !record->GetPixelRGB(x, y, r, g, b))
        return 0;
    *red = r;
    *green = g;
    *blue = b;
    return 1;
}

int kxImageGetPixelI(KxHandle image, int x, int y, int* paletteIndex)
{
    const KxDbImage* record = image_exports_detail::AsImage(image);
    uint8_t index = 0;
    if (!record || !paletteIndex || !record->GetPixelI(x, y, index))
        return 0;
    *paletteIndex = index;
    return 1;
}

int kxImageSetPalColor(KxHandle image, int paletteIndex, int red, int green, int blue)
{
    KxDbImage* record = image_exports_detail::AsImage(image);
    // Unlike the index given to SetPixelI, the palette index is passed on whole, so its range is
    // for SetPalColor to judge.
    return record && record->SetPalColor(paletteIndex, uint8_t(red), uint8_t(green), uint8_t(blue)) ? 1 : 0;
}

int kxImageGetPalColor(KxHandle image, int paletteIndex, int* red, int* green, int* blue)
{
    const KxDbImage* record = image_exports_detail::AsImage(image);
    uint8_t r = 0, g = 0, b = 0;
    // As with pixels, one null target refuses the whole call.
    if (!record || !red || !green || !blue || !record->GetPalColor(paletteIndex, r, g, b))
        return 0;
    *red = r;
    *green = g;
    *blue = b;
    return 1;
}

int kxImageSetTranColor(KxHandle image, int transparencyFlag, int red, int green, int blue)
{
    KxDbImage* record = image_exports_detail::AsImage(image);
    // Red goes in the lowest byte, green in the next, blue in the third. The casts to uint8_t come
    // first so that a larger or negative value cannot spill into its neighbour. Red 255, green
    // 128, blue 0 give 255 + 128 * 256 = 33023.
    const uint32_t colour = uint32_t(uint8_t(red)) | uint32_t(uint8_t(green)) << 8 | uint32_t(uint8_t(blue)) << 16;
    // The colour is passed on also when the flag is 0.
    return record && record->SetTranColor(transparencyFlag != 0, colour) ? 1 : 0;
}

// Pictures keep the size they were made with.
int kxImageResize(KxHandle /*image*/, int /*width*/, int /*height*/)
{
    return 0;
}

} // extern "C"
