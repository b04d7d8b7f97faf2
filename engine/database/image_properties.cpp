// The image properties of the table-record range: the file, the picture's size, depth, palette,
// pixels and transparency.
#include "database/drawing.h"
#include "database/image.h"
#include "database/image_table.h"
#include "foundation/property_cells.h"

namespace kx {

bool KxDbImage::GetProp(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    const CVyDib* picture = picture_.get();
    switch (propertyId) {
    case kPropImageFileName:
        SetTextCell(fileName_);
        return true;
    case kPropImagePixelBytes:
        cells.intValue = picture ? int32_t(picture->PixelBytes()) : 0;
        return true;
    case kPropImageWidth:
        cells.intValue = picture ? picture->Width() : 0;
        return true;
    case kPropImageHeight:
        cells.intValue = picture ? picture->Height() : 0;
        return true;
    case kPropImageBitsPerPixel:
        cells.intValue = picture ? picture->BitsPerPixel() : 0;
        return true;
    case kPropImageHasNoPalette:
        cells.boolValue = HasNoPalette();
        return true;
    case kPropImageEmbedded:
        cells.boolValue = IsEmbedded();
        return true;
    case kPropImageBlank:
        cells.boolValue = IsBlank();
        return true;
    case kPropImagePalette:
        cells.handle = GetPalette();
        return true;
    case kPropImagePixels:
        cells.handle = picture ? picture->Pixels() : nullptr;
        return true;
    case kPropImageTransparent:
        cells.boolValue = picture && picture->transparencyMode != 0;
        return true;
    case kPropImageTransparentColor:
        cells.intValue = picture ? int32_t(picture->transparentColor) : 0;
        return true;
    default:
        return false;
    }
}

bool KxDbImage::PutProp(int propertyId)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropImageName:
        return Drawing() && Drawing()->Images().Rename(this, TextCell());
    case kPropImageFileName:
        SetFileName(TextCell());
        return true;
    case kPropImageEmbedded:
        if (cells.boolValue)
            return SetEmbedded();
        SetFlags(Flags() & ~kImageEmbedded);
        return true;
    case kPropImagePalette:
        return SetPaletteFrom(cells.handle);
    case kPropImagePixels:
        return SetPixelsFrom(cells.handle);
    case kPropImageTransparent:
        if (!picture_)
            return false;
        transparent_ = cells.boolValue;
        ApplyTransparency();
        return true;
    case kPropImageTransparentColor:
        if (!picture_)
            return false;
        transparentColor_ = uint32_t(cells.intValue);
        ApplyTransparency();
        return true;
    default:
        return false;
    }
}

} // namespace kx
