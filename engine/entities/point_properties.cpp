// The point's property rows, their texts and its typed property values.
#include "entities/point.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <string>

namespace kx {

namespace point_properties_detail {

constexpr int kSizePrecision = 5;

// The rows that are greyed unless the point has its own style carry kOwnStyleRow.
constexpr int kOwnStyleRow = kPropLocked;

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_PNT"},
    {kPropPointX, kPropKindText, 0, u"PROP_PNT_X"},
    {kPropPointY, kPropKindText, 0, u"PROP_PNT_Y"},
    {kPropEntZ, kPropKindText, 0, u"PROP_PNT_Z"},
    {kPropPointStyleOverride, kPropKindSwitch, 0, u"PROP_PNT_STYLEOVER"},
    {kPropPointSize, kPropKindText, kOwnStyleRow, u"PROP_PNT_SIZE"},
    {kPropPointMode, kPropKindChoice, kOwnStyleRow, u"PROP_PNT_MODE"},
    {kPropPointCircle, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_CIRCLE"},
    {kPropPointSquare, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_SQUARE"},
    {kPropPointRhomb, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_RHOMB"},
    {kPropEntFilled, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_FILLED"},
    {kPropEntBorder, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_BORDER"},
    {kPropEntBorderColor, kPropKindChoice, kOwnStyleRow, u"PROP_ENT_BCOLOR"},
};

constexpr int kMarks = 5;

} // namespace point_properties_detail

int KxDbPoint::GetSubCount() const
{
    return int(std::size(point_properties_detail::kRows));
}

bool KxDbPoint::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = point_properties_detail::kRows[row];
    FillEntityRow(*this, entry, HasOwnStyle() ? 0 : entry.switches, descriptor);
    if (entry.propertyId == kPropPointMode)
        for (int mark = 0; mark < point_properties_detail::kMarks; ++mark)
            descriptor.AddChoice(mark);
    return true;
}

bool KxDbPoint::GetPropText(int propertyId, std::u16string& text) const
{
    const KxDbDrawing* drawing = GetDrawing();
    switch (propertyId) {
    case kPropPointCircle:
        text = FlagText(mode_ & kPointCircle);
        return true;
    case kPropPointSquare:
        text = FlagText(mode_ & kPointSquare);
        return true;
    case kPropPointRhomb:
        text = FlagText(mode_ & kPointRhombus);
        return true;
    case kPropEntFilled:
        text = FlagText(mode_ & kPointFilled);
        return true;
    case kPropEntBorder:
        text = FlagText(HasFlag(kEntFlagBorder));
        return true;
    case kPropEntBorderColor:
        text = BorderColorIndexText(*this);
        return true;
    case kPropEntZ:
        text = FormatDistance(Z(), drawing);
        return true;
    case kPropPointX:
        text = FormatDistance(position_.x, drawing);
        return true;
    case kPropPointY:
        text = FormatDistance(position_.y, drawing);
        return true;
    case kPropPointStyleOverride:
        text = FlagText(HasOwnStyle());
        return true;
    case kPropPointSize:
        text = FormatReal(size_, point_properties_detail::kSizePrecision);
        return true;
    case kPropPointMode:
        text = platform::FormatInteger(mode_ & kPointFigureMask);
        return true;
    default:
        return false;
    }
}

bool KxDbPoint::SetPropText(int propertyId, std::u16string_view text)
{
    if (propertyId == kPropEntBorderColor)
        return SetBorderColorByIndex(*this, text);
    const std::optional<double> number = ParsePlainNumber(text);
    const std::optional<int32_t> whole = ParsePlainInteger(text);
    switch (propertyId) {
    case kPropEntZ:
    case kPropPointX:
    case kPropPointY:
    case kPropPointSize:
        if (!number)
            return false;
        break;
    default:
        if (!whole)
            return false;
        break;
    }
    switch (propertyId) {
    case kPropPointCircle:
        SetCircle(*whole != 0);
        return true;
    case kPropPointSquare:
        SetSquare(*whole != 0);
        return true;
    case kPropPointRhomb:
        SetRhomb(*whole != 0);
        return true;
    case kPropEntFilled:
        SetFilled(*whole != 0);
        return true;
    case kPropEntBorder:
        SetBorder(*whole != 0);
        return true;
    case kPropEntZ:
        SetZ(*number);
        return true;
    case kPropPointX:
        SetX(*number);
        return true;
    case kPropPointY:
        SetY(*number);
        return true;
    case kPropPointStyleOverride:
        SetOwnStyleFlag(*whole != 0);
        return true;
    case kPropPointSize:
        SetSize(*number);
        return true;
    case kPropPointMode:
        SetShape(*whole);
        return true;
    default:
        return false;
    }
}

bool KxDbPoint::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropPointX:
        cells.floatValue = position_.x;
        return true;
    case kPropPointY:
        cells.floatValue = position_.y;
        return true;
    case kPropPointStyleOverride:
        cells.boolValue = HasOwnStyle();
        return true;
    case kPropPointSize:
        cells.floatValue = size_;
        return true;
    case kPropPointMode:
        cells.intValue = int32_t(mode_);
        return true;
    case kPropPointBorder:
        cells.boolValue = HasFlag(kEntFlagBorder);
        return true;
    default:
        return false;
    }
}

bool KxDbPoint::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropPointX:
        SetX(cells.floatValue);
        return true;
    case kPropPointY:
        SetY(cells.floatValue);
        return true;
    case kPropPointStyleOverride:
        SetOwnStyleFlag(cells.boolValue);
        return true;
    case kPropPointSize:
        SetSize(cells.floatValue);
        return true;
    case kPropPointMode:
        SetMode(uint32_t(cells.intValue));
        return true;
    case kPropPointBorder:
        SetBorder(cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
