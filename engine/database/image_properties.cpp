// The image record's property table through the value cells: the file, the picture's size, depth,
// palette, pixels and transparency; a missing picture reads as zero.
#include "database/image.h"

#include "database/drawing.h"
#include "database/image_table.h"
#include "database/prop_table.h"
#include "foundation/property_ids.h"

namespace kx {

std::span<const KxPropSpec<KxDbImage>> KxDbImage::PropTable()
{
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    static constexpr KxPropSpec<KxDbImage> kProps[] = {
        // The record's name, renamed through the drawing's image table so that it stays unique.
        {{kxPropRecordName, 0, 0, nullptr},
         KxPropValue::Text,
         nullptr,
         [](KxDbImage& o, const Cells&, Cell) { return o.Drawing() && o.Drawing()->Images().Rename(&o, TextCell()); }},
        {{kxPropImageFileName, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbImage& o, Cells&) { return (SetTextCell(o.fileName_), true); },
         [](KxDbImage& o, const Cells&, Cell) { return (o.SetFileName(TextCell()), true); }},
        {{kxPropImagePixelBytes, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbImage& o, Cells& cells) {
             return (cells.intValue = o.picture_ ? int32_t(o.picture_->PixelBytes()) : 0, true);
         }},
        {{kxPropImageWidth, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbImage& o, Cells& cells) {
             return (cells.intValue = o.picture_ ? o.picture_->Width() : 0, true);
         }},
        {{kxPropImageHeight, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbImage& o, Cells& cells) {
             return (cells.intValue = o.picture_ ? o.picture_->Height() : 0, true);
         }},
        {{kxPropImageBitsPerPixel, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbImage& o, Cells& cells) {
             return (cells.intValue = o.picture_ ? o.picture_->BitsPerPixel() : 0, true);
         }},
        {{kxPropImageHasNoPalette, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbImage& o, Cells& cells) { return (cells.boolValue = o.HasNoPalette(), true); }},
        // Put on, the picture is embedded when it can be; put off, it is linked again.
        {{kxPropImageEmbedded, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbImage& o, Cells& cells) { return (cells.boolValue = o.IsEmbedded(), true); },
         [](KxDbImage& o, const Cells& cells, Cell) {
             if (cells.boolValue)
                 return o.SetEmbedded();
             o.SetFlags(o.Flags() & ~kImageEmbedded);
             return true;
         }},
        {{kxPropImageBlank, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbImage& o, Cells& cells) { return (cells.boolValue = o.IsBlank(), true); }},
        // The colour table and the pixel data, copied from the caller's memory when put.
        {{kxPropImagePalette, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbImage& o, Cells& cells) { return (cells.handle = o.GetPalette(), true); },
         [](KxDbImage& o, const Cells& cells, Cell) { return o.SetPaletteFrom(cells.handle); }},
        {{kxPropImagePixels, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbImage& o, Cells& cells) {
             return (cells.handle = o.picture_ ? o.picture_->Pixels() : nullptr, true);
         },
         [](KxDbImage& o, const Cells& cells, Cell) { return o.SetPixelsFrom(cells.handle); }},
        {{kxPropImageTransparent, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbImage& o, Cells& cells) {
             return (cells.boolValue = o.picture_ && o.picture_->transparencyMode != 0, true);
         },
         [](KxDbImage& o, const Cells& cells, Cell) {
             return o.picture_ && (o.transparent_ = cells.boolValue, o.ApplyTransparency(), true);
         }},
        {{kxPropImageTransparentColor, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbImage& o, Cells& cells) {
             return (cells.intValue = o.picture_ ? int32_t(o.picture_->transparentColor) : 0, true);
         },
         [](KxDbImage& o, const Cells& cells, Cell) {
             return o.picture_ && (o.transparentColor_ = uint32_t(cells.intValue), o.ApplyTransparency(), true);
         }},
    };
    return kProps;
}

bool KxDbImage::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbImage::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
