// The viewport's property rows, their texts and its typed property values.
#include "entities/viewport.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

#include <iterator>
#include <optional>

namespace kx {

namespace viewport_properties_detail {

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_VPORT"},
    {kPropVportLeft, kPropKindText, 0, u"PROP_VPORT_LEFT"},
    {kPropVportBottom, kPropKindText, 0, u"PROP_VPORT_BOTTOM"},
    {kPropVportRight, kPropKindText, 0, u"PROP_VPORT_RIGHT"},
    {kPropVportTop, kPropKindText, 0, u"PROP_VPORT_TOP"},
    {kPropVportWidth, kPropKindText, 0, u"PROP_VPORT_WIDTH"},
    {kPropVportHeight, kPropKindText, 0, u"PROP_VPORT_HEIGHT"},
    {kPropVportViewX, kPropKindText, 0, u"PROP_VPORT_VX"},
    {kPropVportViewY, kPropKindText, 0, u"PROP_VPORT_VY"},
    {kPropVportScale, kPropKindText, 0, u"PROP_VPORT_VSCALE"},
    {kPropVportAngle, kPropKindText, 0, u"PROP_VPORT_VANGLE"},
    {kPropVportFixedScale, kPropKindSwitch, 0, u"PROP_VPORT_FIXSCALE"},
};

// The value of the rows shown as numbers (3703 to 3711).
std::optional<double> NumberOf(const KxDbViewport& viewport, int propertyId)
{
    const CGeRect& sheet = viewport.SheetRect();
    switch (propertyId) {
    case kPropVportLeft:
        return sheet.x1;
    case kPropVportBottom:
        return sheet.y1;
    case kPropVportRight:
        return sheet.x2;
    case kPropVportTop:
        return sheet.y2;
    case kPropVportWidth:
        return sheet.Width();
    case kPropVportHeight:
        return sheet.Height();
    case kPropVportViewX:
        return viewport.ViewCenter().x;
    case kPropVportViewY:
        return viewport.ViewCenter().y;
    case kPropVportScale:
        return viewport.ViewScale();
    default:
        return std::nullopt;
    }
}

} // namespace viewport_properties_detail

bool KxDbViewport::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace viewport_properties_detail;
    if (row < 0 || row >= int(std::size(kRows)))
        return false;
    const KxPropRow& entry = kRows[row];
    const int switches = entry.propertyId == kPropVportScale && FixedScale() ? kPropReadOnly : 0;
    FillEntityRow(*this, entry, switches, descriptor);
    return true;
}

bool KxDbViewport::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace viewport_properties_detail;
    if (const std::optional<double> number = NumberOf(*this, propertyId)) {
        text = FormatReal(*number, 5);
        return true;
    }
    if (propertyId == kPropVportAngle) {
        text = FormatAngle(kAngleUnitOfDrawing, GetDrawing(), true, viewAngle_);
        return true;
    }
    if (propertyId == kPropVportFixedScale) {
        text = FlagText(FixedScale());
        return true;
    }
    return false;
}

bool KxDbViewport::SetPropText(int propertyId, std::u16string_view text)
{
    if (propertyId == kPropVportAngle) {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (angle)
            SetViewAngle(*angle, true);
        return angle.has_value();
    }
    if (propertyId == kPropVportFixedScale) {
        const std::optional<int32_t> on = ParsePlainInteger(text);
        if (on)
            SetFixedScale(*on != 0);
        return on.has_value();
    }
    if (propertyId < kPropVportLeft || propertyId > kPropVportScale)
        return false;
    const std::optional<double> number = ParsePlainNumber(text);
    if (!number)
        return false;
    switch (propertyId) {
    case kPropVportLeft:
        SetLeft(*number);
        break;
    case kPropVportBottom:
        SetBottom(*number);
        break;
    case kPropVportRight:
        SetRight(*number);
        break;
    case kPropVportTop:
        SetTop(*number);
        break;
    case kPropVportWidth:
        SetWidth(*number);
        break;
    case kPropVportHeight:
        SetHeight(*number);
        break;
    case kPropVportViewX:
        SetViewCenterX(*number);
        break;
    case kPropVportViewY:
        SetViewCenterY(*number);
        break;
    default:
        SetViewScale(true, *number);
        break;
    }
    return true;
}

// The typed get serves neither the right and top sides nor the fixed scale; the typed put only the
// left and bottom sides and the size.
bool KxDbViewport::GetPropValue(int propertyId) const
{
    using namespace viewport_properties_detail;
    PropertyCells& cells = ValueCells();
    if (propertyId == kPropVportRight || propertyId == kPropVportTop)
        return false;
    if (const std::optional<double> number = NumberOf(*this, propertyId)) {
        cells.floatValue = *number;
        return true;
    }
    if (propertyId == kPropVportAngle) {
        cells.floatValue = viewAngle_;
        return true;
    }
    if (propertyId == kPropVportFrozenCount) {
        cells.intValue = FrozenCount();
        return true;
    }
    return false;
}

bool KxDbViewport::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const double value = ValueCells().floatValue;
    switch (propertyId) {
    case kPropVportLeft:
        SetLeft(value);
        return true;
    case kPropVportBottom:
        SetBottom(value);
        return true;
    case kPropVportWidth:
        SetWidth(value);
        return true;
    case kPropVportHeight:
        SetHeight(value);
        return true;
    default:
        return false;
    }
}

} // namespace kx
