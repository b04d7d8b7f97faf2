// The image reference's property rows, their texts and its typed property values.
#include "database/drawing.h"
#include "database/image.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/prop_values.h"
#include "entities/entity_rows.h"
#include "entities/image_ref.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <optional>

namespace kx {

namespace image_ref_properties_detail {

constexpr int kScalePrecision = 5;

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_IMAGE"},
    {kPropImageRefImage, kPropKindText, kPropReadOnly, u"PROP_IMAGE_NAME"},
    {kPropImageRefPath, kPropKindText, kPropReadOnly, u"PROP_IMAGE_PATH"},
    {kPropImageRefSize, kPropKindText, kPropReadOnly, u"PROP_IMAGE_SIZE"},
    {kPropImageRefX, kPropKindText, 0, u"PROP_IMAGE_X"},
    {kPropImageRefY, kPropKindText, 0, u"PROP_IMAGE_Y"},
    {kPropImageRefCenterX, kPropKindText, 0, u"PROP_IMAGE_XC"},
    {kPropImageRefCenterY, kPropKindText, 0, u"PROP_IMAGE_YC"},
    {kPropImageRefWidth, kPropKindText, 0, u"PROP_IMAGE_W"},
    {kPropImageRefHeight, kPropKindText, 0, u"PROP_IMAGE_H"},
    {kPropImageRefScaleX, kPropKindText, 0, u"PROP_IMAGE_SCX"},
    {kPropImageRefScaleY, kPropKindText, 0, u"PROP_IMAGE_SCY"},
    {kPropImageRefAngle, kPropKindText, 0, u"PROP_IMAGE_ANG"},
    {kPropImageRefBorder, kPropKindSwitch, 0, u"PROP_IMAGE_BORDER"},
};

std::u16string UnknownText()
{
    return std::u16string(GetLangText(u"PROP_UNKNOWN"));
}

} // namespace image_ref_properties_detail

int KxDbImageRef::GetSubCount() const
{
    return int(std::size(image_ref_properties_detail::kRows));
}

bool KxDbImageRef::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace image_ref_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    FillEntityRow(*this, kRows[row], kRows[row].switches, descriptor);
    return true;
}

bool KxDbImageRef::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace image_ref_properties_detail;
    const KxDbDrawing* drawing = GetDrawing();
    const CVyDib* picture = image_ ? image_->Picture() : nullptr;
    switch (propertyId) {
    case kPropImageRefSize:
        text = picture ? platform::FormatInteger(picture->Width()) + u" x " +
                platform::FormatInteger(picture->Height()) + u" x " + platform::FormatInteger(picture->BitsPerPixel())
                       : UnknownText();
        return true;
    case kPropImageRefImage:
        text = image_ ? std::u16string(image_->Name()) : std::u16string();
        return true;
    case kPropImageRefPath:
        text = image_ ? image_->FileName() : std::u16string();
        return true;
    case kPropImageRefX:
        text = FormatDistance(position.x, drawing);
        return true;
    case kPropImageRefY:
        text = FormatDistance(position.y, drawing);
        return true;
    case kPropImageRefCenterX:
        text = FormatDistance(GetCenter().x, drawing);
        return true;
    case kPropImageRefCenterY:
        text = FormatDistance(GetCenter().y, drawing);
        return true;
    case kPropImageRefWidth:
        text = FormatDistance(width, drawing);
        return true;
    case kPropImageRefHeight:
        text = FormatDistance(height, drawing);
        return true;
    case kPropImageRefScaleX:
        text = picture ? FormatReal(GetScaleX(), kScalePrecision) : UnknownText();
        return true;
    case kPropImageRefScaleY:
        text = picture ? FormatReal(GetScaleY(), kScalePrecision) : UnknownText();
        return true;
    case kPropImageRefAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, rotation);
        return true;
    case kPropImageRefBorder:
        text = FlagText(border != 0);
        return true;
    default:
        return false;
    }
}

bool KxDbImageRef::SetPropText(int propertyId, std::u16string_view text)
{
    switch (propertyId) {
    case kPropImageRefAngle: {
        const std::optional<double> value = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (value)
            SetAngle(*value);
        return value.has_value();
    }
    case kPropImageRefBorder: {
        const std::optional<int32_t> flag = ParsePlainInteger(text);
        if (flag)
            SetBorder(*flag != 0);
        return flag.has_value();
    }
    default:
        break;
    }
    const std::optional<double> number = ParsePlainNumber(text);
    if (!number)
        return false;
    switch (propertyId) {
    case kPropImageRefX:
        SetX(*number);
        return true;
    case kPropImageRefY:
        SetY(*number);
        return true;
    case kPropImageRefCenterX:
        SetCenterX(*number);
        return true;
    case kPropImageRefCenterY:
        SetCenterY(*number);
        return true;
    case kPropImageRefWidth:
        return SetWidth(*number);
    case kPropImageRefHeight:
        return SetHeight(*number);
    case kPropImageRefScaleX:
        return SetScaleX(*number);
    case kPropImageRefScaleY:
        return SetScaleY(*number);
    default:
        return false;
    }
}

bool KxDbImageRef::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropImageRefImage:
        RecordToCells(image_);
        return true;
    case kPropImageRefUniform:
        cells.boolValue = IsUniformScale();
        return true;
    case kPropImageRefBorder:
        cells.boolValue = border != 0;
        return true;
    default:
        break;
    }
    double value = 0;
    switch (propertyId) {
    case kPropImageRefX:
        value = position.x;
        break;
    case kPropImageRefY:
        value = position.y;
        break;
    case kPropImageRefCenterX:
        value = GetCenter().x;
        break;
    case kPropImageRefCenterY:
        value = GetCenter().y;
        break;
    case kPropImageRefWidth:
        value = width;
        break;
    case kPropImageRefHeight:
        value = height;
        break;
    case kPropImageRefScale:
    case kPropImageRefScaleX:
        value = GetScaleX();
        break;
    case kPropImageRefScaleY:
        value = GetScaleY();
        break;
    case kPropImageRefAngle:
        value = rotation;
        break;
    default:
        return false;
    }
    cells.floatValue = value;
    return true;
}

bool KxDbImageRef::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    const double number = cells.floatValue;
    switch (propertyId) {
    case kPropImageRefImage:
        if (cell == PropCellKind::Text)
            return SetImageByName(TextCell());
        if (cell == PropCellKind::Handle) {
            // Another drawing's image would dangle once that drawing closes.
            auto* image = static_cast<KxDbImage*>(RecordOfKind(cells.handle, KxObjectType::Image));
            if (!image || image->Drawing() != GetDrawing())
                return false;
            SetImage(image);
            return true;
        }
        return false;
    case kPropImageRefX:
        SetX(number);
        return true;
    case kPropImageRefY:
        SetY(number);
        return true;
    case kPropImageRefCenterX:
        SetCenterX(number);
        return true;
    case kPropImageRefCenterY:
        SetCenterY(number);
        return true;
    case kPropImageRefWidth:
        return SetWidth(number);
    case kPropImageRefHeight:
        return SetHeight(number);
    case kPropImageRefScale:
        return SetScale(number);
    case kPropImageRefScaleX:
        return SetScaleX(number);
    case kPropImageRefScaleY:
        return SetScaleY(number);
    case kPropImageRefAngle:
        SetAngle(number);
        return true;
    case kPropImageRefBorder:
        SetBorder(cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
