// The image properties of the table-record range: the file, the picture's size, depth, palette,
// pixels and transparency.
#include "database/drawing.h"
#include "database/image.h"
#include "database/image_table.h"
#include "foundation/property_cells.h"

namespace kx {

namespace image_properties_detail {

enum : int {
    kPropName = 1002,
    kPropFileName = 1405,
    kPropPixelBytes = 1406,
    kPropWidth = 1407,
    kPropHeight = 1408,
    kPropBitsPerPixel = 1409,
    kPropHasNoPalette = 1410,
    kPropEmbedded = 1412,
    kPropBlank = 1413,
    kPropPalette = 1414,
    kPropPixels = 1415,
    kPropTransparent = 1416,
    kPropTransparentColor = 1417,
};

} // namespace image_properties_detail

bool KxDbImage::GetProp(int propertyId) const
{
    using namespace image_properties_detail;
    PropertyCells& cells = ValueCells();
    const CVyDib* picture = picture_.get();
    switch (propertyId) {
    case kPropFileName:
        SetTextCell(fileName_);
        return true;
    case kPropPixelBytes:
        cells.intValue = picture ? int32_t(picture->PixelBytes()) : 0;
        return true;
    case kPropWidth:
        cells.intValue = picture ? picture->Width() : 0;
        return true;
    case kPropHeight:
        cells.intValue = picture ? picture->Height() : 0;
        return true;
    case kPropBitsPerPixel:
        cells.intValue = picture ? picture->BitsPerPixel() : 0;
        return true;
    case kPropHasNoPalette:
        cells.boolValue = HasNoPalette();
        return true;
    case kPropEmbedded:
        cells.boolValue = IsEmbedded();
        return true;
    case kPropBlank:
        cells.boolValue = IsBlank();
        return true;
    case kPropPalette:
        cells.handle = GetPalette();
        return true;
    case kPropPixels:
        cells.handle = picture ? picture->Pixels() : nullptr;
        return true;
    case kPropTransparent:
        cells.boolValue = picture && picture->transparencyMode != 0;
        return true;
    case kPropTransparentColor:
        cells.intValue = picture ? int32_t(picture->transparentColor) : 0;
        return true;
    default:
        return false;
    }
}

bool KxDbImage::PutProp(int propertyId)
{
    using namespace image_properties_detail;
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropName:
        return Drawing() && Drawing()->Images().Rename(this, TextCell());
    case kPropFileName:
        SetFileName(TextCell());
        return true;
    case kPropEmbedded:
        if (cells.boolValue)
            SetEmbedded();
        else
            SetFlags(Flags() & ~kImageEmbedded);
        return true;
    case kPropPalette:
        return SetPaletteFrom(cells.handle);
    case kPropPixels:
        return SetPixelsFrom(cells.handle);
    case kPropTransparent:
        if (picture_) {
            transparent_ = cells.boolValue;
            ApplyTransparency();
        }
        return true;
    case kPropTransparentColor:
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
