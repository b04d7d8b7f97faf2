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
    using enum KxPropValue;
    using I = KxDbImage;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    static constexpr KxPropSpec<KxDbImage> kProps[] = {
        // The record's name, renamed through the drawing's image table so that it stays unique.
        {{kxPropRecordName, 0, 0, nullptr},
         Text,
         nullptr,
         [](I& o, const Cells&, Cell) { return o.Drawing() && o.Drawing()->Images().Rename(&o, TextCell()); }},
        ValueRow<I, &I::fileName_, &I::SetFileName>(kxPropImageFileName),
        ValueRow<I, [](const I& o) { return o.picture_ ? int32_t(o.picture_->PixelBytes()) : 0; }>(
            kxPropImagePixelBytes),
        ValueRow<I, [](const I& o) { return o.picture_ ? o.picture_->Width() : 0; }>(kxPropImageWidth),
        ValueRow<I, [](const I& o) { return o.picture_ ? o.picture_->Height() : 0; }>(kxPropImageHeight),
        ValueRow<I, [](const I& o) { return o.picture_ ? o.picture_->BitsPerPixel() : 0; }>(kxPropImageBitsPerPixel),
        ValueRow<I, &I::HasNoPalette>(kxPropImageHasNoPalette),
        // Put on, the picture is embedded when it can be; put off, it is linked again.
        {{kxPropImageEmbedded, 0, 0, nullptr},
         Bool,
         [](const I& o, Cells& cells) { return (cells.boolValue = o.IsEmbedded(), true); },
         [](I& o, const Cells& cells, Cell) {
             if (cells.boolValue)
                 return o.SetEmbedded();
             o.SetFlags(o.Flags() & ~kImageEmbedded);
             return true;
         }},
        ValueRow<I, &I::IsBlank>(kxPropImageBlank),
        // The colour table and the pixel data, copied from the caller's memory when put.
        ValueRow<I, &I::GetPalette, &I::SetPaletteFrom>(kxPropImagePalette),
        ValueRow<I, [](const I& o) { return o.picture_ ? o.picture_->Pixels() : nullptr; }, &I::SetPixelsFrom>(
            kxPropImagePixels),
        {{kxPropImageTransparent, 0, 0, nullptr},
         Bool,
         [](const I& o, Cells& cells) {
             return (cells.boolValue = o.picture_ && o.picture_->transparencyMode != 0, true);
         },
         [](I& o, const Cells& cells, Cell) {
             return o.picture_ && (o.transparent_ = cells.boolValue, o.ApplyTransparency(), true);
         }},
        {{kxPropImageTransparentColor, 0, 0, nullptr},
         Int,
         [](const I& o, Cells& cells) {
             return (cells.intValue = o.picture_ ? int32_t(o.picture_->transparentColor) : 0, true);
         },
         [](I& o, const Cells& cells, Cell) {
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
