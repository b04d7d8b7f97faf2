// The image reference's property table: its rows, their texts and its typed property values.
#include "database/drawing.h"
#include "database/image.h"
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "entities/entity_rows.h"
#include "entities/image_ref.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <string>

namespace kx {

namespace image_ref_properties_detail {

// Shared by the X and Y scale rows, so both print with the same precision.
constexpr int kScalePrecision = 5;

using Ref = KxDbImageRef;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;

// Null both for a reference without an image and for an image whose picture is not loaded, so
// callers test one pointer for the two cases.
const CVyDib* PictureOf(const Ref& ref)
{
    return ref.Image() ? ref.Image()->Picture() : nullptr;
}

// A scale of the picture's pixels, unknown while the picture is not loaded.
bool PixelScaleText(const Ref& o, double scale, Text& text)
{
    // GetScaleX and GetScaleY still give a number from the record's pixel size when no picture is
    // loaded, so the picture is tested here and not the scale. The unknown text is a normal
    // answer, hence true in either case.
    text = PictureOf(o) ? FormatReal(scale, kScalePrecision) : std::u16string(GetLangText(u"PROP_UNKNOWN"));
    return true;
}

// A full entry holds the descriptor, the value kind, then the functions that read the value, write
// it and give its text; nullptr marks an operation the row lacks. The two closing ValueRow entries
// carry an identifier but no label. kxPropImageRefScale reads the X scale alone yet writes both:
// at X scale 2 and Y scale 3 it reads 2, and writing 4 makes both 4.
constexpr KxPropSpec<Ref> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_IMAGE"}},
    {{kxPropImageRefImage, kPropKindText, kPropReadOnly, u"PROP_IMAGE_NAME"},
     KxPropValue::Handle,
     [](const Ref& o, Cells&) { return (RecordToCells(o.Image()), true); },
     [](Ref& o, const Cells& cells, Cell cell) {
         // A text is taken as an image name and looked up in the reference's own drawing; an
         // unknown name returns false and changes nothing.
         if (cell == Cell::Text)
             return o.SetImageByName(TextCell());
         if (cell != Cell::Handle)
             return false;
         // Another drawing's image would dangle once that drawing closes.
         auto* image = static_cast<KxDbImage*>(RecordOfKind(cells.handle, KxObjectType::Image));
         // The null test must come first because Drawing() is called through the pointer. It also
         // means this property can replace the image but not clear it: SetImage is never reached
         // with null from here.
         if (!image || image->Drawing() != o.GetDrawing())
             return false;
         o.SetImage(image);
         return true;
     },
     [](const Ref& o, Text& text) { return (text = o.Image() ? std::u16string(o.Image()->Name()) : Text(), true); }},
    {{kPropImageRefPath, kPropKindText, kPropReadOnly, u"PROP_IMAGE_PATH"},
     KxPropValue::None,
     nullptr,
     nullptr,
     [](const Ref& o, Text& text) { return (text = o.Image() ? o.Image()->FileName() : Text(), true); }},
    {{kPropImageRefSize, kPropKindText, kPropReadOnly, u"PROP_IMAGE_SIZE"},
     KxPropValue::None,
     nullptr,
     nullptr,
     [](const Ref& o, Text& text) {
         const CVyDib* picture = PictureOf(o);
         // A loaded picture of 640 by 480 pixels at 24 bits reads "640 x 480 x 24". The size comes
         // from the picture itself, not from GetPixelWidth, which could answer from the record.
         text = picture ? platform::FormatInteger(picture->Width()) + u" x " +
                 platform::FormatInteger(picture->Height()) + u" x " + platform::FormatInteger(picture->BitsPerPixel())
                        : std::u16string(GetLangText(u"PROP_UNKNOWN"));
         return true;
     }},
    DistanceRow<Ref, kPointX<&Ref::position>, &Ref::SetX>(kxPropImageRefX, u"PROP_IMAGE_X"),
    DistanceRow<Ref, kPointY<&Ref::position>, &Ref::SetY>(kxPropImageRefY, u"PROP_IMAGE_Y"),
    DistanceRow<Ref, kPointX<&Ref::GetCenter>, &Ref::SetCenterX>(kxPropImageRefCenterX, u"PROP_IMAGE_XC"),
    DistanceRow<Ref, kPointY<&Ref::GetCenter>, &Ref::SetCenterY>(kxPropImageRefCenterY, u"PROP_IMAGE_YC"),
    DistanceRow<Ref, &Ref::width, &Ref::SetWidth>(kxPropImageRefWidth, u"PROP_IMAGE_W"),
    DistanceRow<Ref, &Ref::height, &Ref::SetHeight>(kxPropImageRefHeight, u"PROP_IMAGE_H"),
    RealRow<Ref, &Ref::GetScaleX, &Ref::SetScaleX, PixelScaleText>(kxPropImageRefScaleX, u"PROP_IMAGE_SCX"),
    RealRow<Ref, &Ref::GetScaleY, &Ref::SetScaleY, PixelScaleText>(kxPropImageRefScaleY, u"PROP_IMAGE_SCY"),
    AngleRow<Ref, &Ref::rotation, &Ref::SetAngle>(kxPropImageRefAngle, u"PROP_IMAGE_ANG"),
    SwitchRow<Ref, [](const Ref& o) { return o.border != 0; }, &Ref::SetBorder>(kxPropImageRefBorder,
                                                                                u"PROP_IMAGE_BORDER"),
    ValueRow<Ref, &Ref::GetScaleX, &Ref::SetScale>(kxPropImageRefScale),
    ValueRow<Ref, &Ref::IsUniformScale>(kxPropImageRefUniform),
};

} // namespace image_ref_properties_detail

// The span points at a constant array with static storage, so it stays valid for the whole run and
// callers need not copy it.
std::span<const KxPropSpec<KxDbImageRef>> KxDbImageRef::PropTable()
{
    return image_ref_properties_detail::kProps;
}

// Counts over the same table that ListProps reads, so a row added to kProps reaches both without a
// change here.
int KxDbImageRef::GetSubCount() const
{
    return ListedRowCount<KxDbImageRef>(image_ref_properties_detail::kProps);
}

bool KxDbImageRef::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbImageRef>(image_ref_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbImageRef::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbImageRef>(image_ref_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbImageRef::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbImageRef>(image_ref_properties_detail::kProps, *this, propertyId, text);
}

// The result only tells whether the value was read; the value itself goes out through the property
// cells, as the image row does with RecordToCells.
bool KxDbImageRef::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbImageRef>(image_ref_properties_detail::kProps, *this, propertyId);
}

// The cell kind tells the row's writer which cell the caller filled: the image row takes a handle
// or a text and refuses the others.
bool KxDbImageRef::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbImageRef>(image_ref_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
