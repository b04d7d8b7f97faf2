// The angular dimension's property rows, by form, their texts and typed values.
#include "database/prop_desc.h"
#include "entities/dim_angular.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

#include <iterator>
#include <optional>

namespace kx {

namespace dim_angular_properties_detail {

constexpr KxPropRow kHead[] = {
    {0, kPropKindHeader, 0, u"PROP_DIM"},
    {kPropDimStyle, kPropKindChoice, 0, u"PROP_DIM_STYLE"},
};
constexpr KxPropRow kCentreFormPoints[] = {
    {kPropDimAngCenterX, kPropKindText, 0, u"PROP_DIM_CPX"}, {kPropDimAngCenterY, kPropKindText, 0, u"PROP_DIM_CPY"},
    {kPropDimAngDef1X, kPropKindText, 0, u"PROP_DIM_DP1X"},  {kPropDimAngDef1Y, kPropKindText, 0, u"PROP_DIM_DP1Y"},
    {kPropDimAngDef2X, kPropKindText, 0, u"PROP_DIM_DP2X"},  {kPropDimAngDef2Y, kPropKindText, 0, u"PROP_DIM_DP2Y"},
};
constexpr KxPropRow kFourPointFormPoints[] = {
    {kPropDimAngDef1X, kPropKindText, 0, u"PROP_DIM_V11X"}, {kPropDimAngDef1Y, kPropKindText, 0, u"PROP_DIM_V11Y"},
    {kPropDimAngDef3X, kPropKindText, 0, u"PROP_DIM_V12X"}, {kPropDimAngDef3Y, kPropKindText, 0, u"PROP_DIM_V12Y"},
    {kPropDimAngDef2X, kPropKindText, 0, u"PROP_DIM_V21X"}, {kPropDimAngDef2Y, kPropKindText, 0, u"PROP_DIM_V21Y"},
    {kPropDimAngDef4X, kPropKindText, 0, u"PROP_DIM_V22X"}, {kPropDimAngDef4Y, kPropKindText, 0, u"PROP_DIM_V22Y"},
};
constexpr KxPropRow kTail[] = {
    {kPropDimAngArcX, kPropKindText, 0, u"PROP_DIM_APX"},
    {kPropDimAngArcY, kPropKindText, 0, u"PROP_DIM_APY"},
    {kPropDimAngExt1, kPropKindSwitch, 0, u"PROP_DIM_EXT1"},
    {kPropDimAngExt2, kPropKindSwitch, 0, u"PROP_DIM_EXT2"},
    {kPropDimAngRadius, kPropKindText, kPropReadOnly, u"PROP_DIM_RAD"},
    {kPropDimAngTextPosition, kPropKindText, 0, u"PROP_DIM_TPOS"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropDimMeasured, kPropKindText, kPropReadOnly, u"PROP_DIM_MEAS"},
    {kPropDimOverride, kPropKindText, 0, u"PROP_DIM_TEXT"},
};

const KxPropRow* RowAt(bool fourPoint, int row)
{
    const int points = fourPoint ? int(std::size(kFourPointFormPoints)) : int(std::size(kCentreFormPoints));
    const int head = int(std::size(kHead));
    if (row < 0)
        return nullptr;
    if (row < head)
        return &kHead[row];
    if (row < head + points)
        return fourPoint ? &kFourPointFormPoints[row - head] : &kCentreFormPoints[row - head];
    row -= head + points;
    return row < int(std::size(kTail)) ? &kTail[row] : nullptr;
}

// The value of a number row of the form; false for any other row.
bool Number(const KxDbDimAng& dim, int propertyId, double& value)
{
    const bool fourPoint = dim.IsFourPoint();
    switch (propertyId) {
    case kPropDimAngCenterX:
    case kPropDimAngCenterY:
        value = propertyId == kPropDimAngCenterX ? dim.center.x : dim.center.y;
        return !fourPoint;
    case kPropDimAngDef1X:
    case kPropDimAngDef1Y:
        value = propertyId == kPropDimAngDef1X ? dim.defPoint1.x : dim.defPoint1.y;
        return true;
    case kPropDimAngDef2X:
    case kPropDimAngDef2Y:
        value = propertyId == kPropDimAngDef2X ? dim.defPoint2.x : dim.defPoint2.y;
        return true;
    case kPropDimAngDef3X:
    case kPropDimAngDef3Y:
        value = propertyId == kPropDimAngDef3X ? dim.defPoint3.x : dim.defPoint3.y;
        return fourPoint;
    case kPropDimAngDef4X:
    case kPropDimAngDef4Y:
        value = propertyId == kPropDimAngDef4X ? dim.defPoint4.x : dim.defPoint4.y;
        return fourPoint;
    case kPropDimAngArcX:
    case kPropDimAngArcY:
        value = propertyId == kPropDimAngArcX ? dim.arcPoint.x : dim.arcPoint.y;
        return true;
    case kPropDimAngRadius:
        value = dim.Radius();
        return true;
    case kPropDimAngTextPosition:
        value = dim.TextPosition();
        return true;
    default:
        return false;
    }
}

// Whether an extension-line row's line is shown; false for any other row.
bool ExtensionShown(const KxDbDimAng& dim, int propertyId, bool& shown)
{
    if (propertyId != kPropDimAngExt1 && propertyId != kPropDimAngExt2)
        return false;
    shown = !(dim.DimFlags() & (propertyId == kPropDimAngExt1 ? kDimAngHideExt1 : kDimAngHideExt2));
    return true;
}

// Takes a number into its row; false for the rows that take none.
bool TakeNumber(KxDbDimAng& dim, int propertyId, double value)
{
    if (propertyId == kPropDimAngTextPosition)
        return dim.SetTextPosition(value);
    return dim.SetCoordinate(propertyId, value);
}

bool TakeExtension(KxDbDimAng& dim, int propertyId, bool shown)
{
    if (propertyId == kPropDimAngExt1)
        dim.SetExtLine1Visible(shown);
    else if (propertyId == kPropDimAngExt2)
        dim.SetExtLine2Visible(shown);
    else
        return false;
    return true;
}

// The two-line form names its lines' start points by identifiers of their own; they are
// definition points 1 and 2.
int OwnIdentifier(int propertyId)
{
    switch (propertyId) {
    case kPropDimAngLine1StartX:
        return kPropDimAngDef1X;
    case kPropDimAngLine1StartY:
        return kPropDimAngDef1Y;
    case kPropDimAngLine2StartX:
        return kPropDimAngDef2X;
    case kPropDimAngLine2StartY:
        return kPropDimAngDef2Y;
    default:
        return propertyId;
    }
}

// Which form the dimension has; false for any other identifier.
bool FormFlag(const KxDbDimAng& dim, int propertyId, bool& set)
{
    if (propertyId != kPropDimAngThreePointForm && propertyId != kPropDimAngTwoLineForm)
        return false;
    set = dim.IsFourPoint() == (propertyId == kPropDimAngTwoLineForm);
    return true;
}

} // namespace dim_angular_properties_detail

bool KxDbDimAng::ListProps(int row, KxPropDesc& descriptor) const
{
    const KxPropRow* entry = dim_angular_properties_detail::RowAt(IsFourPoint(), row);
    if (!entry)
        return false;
    FillEntityRow(*this, *entry, entry->switches, descriptor);
    if (entry->propertyId == kPropDimStyle)
        FillStyleRow(descriptor);
    return true;
}

bool KxDbDimAng::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace dim_angular_properties_detail;
    double value = 0;
    bool shown = false;
    if (Number(*this, propertyId, value)) {
        text = FormatReal(value, 5);
        return true;
    }
    if (ExtensionShown(*this, propertyId, shown)) {
        text = FlagText(shown);
        return true;
    }
    if (propertyId == kPropDimMeasured) {
        text = DimensionText(); // as shown, in the style's angular format
        return true;
    }
    return GetDimPropText(propertyId, text);
}

bool KxDbDimAng::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace dim_angular_properties_detail;
    double current = 0;
    bool shown = false;
    if (propertyId != kPropDimAngRadius && Number(*this, propertyId, current)) {
        const std::optional<double> value = ParsePlainNumber(text);
        return value && TakeNumber(*this, propertyId, *value);
    }
    if (ExtensionShown(*this, propertyId, shown)) {
        const std::optional<int32_t> value = ParsePlainInteger(text);
        return value && TakeExtension(*this, propertyId, *value != 0);
    }
    return SetDimPropText(propertyId, text);
}

bool KxDbDimAng::GetPropValue(int propertyId) const
{
    using namespace dim_angular_properties_detail;
    PropertyCells& cells = ValueCells();
    return Number(*this, OwnIdentifier(propertyId), cells.floatValue) ||
        ExtensionShown(*this, propertyId, cells.boolValue) || FormFlag(*this, propertyId, cells.boolValue) ||
        KxDbDim::GetPropValue(propertyId);
}

bool KxDbDimAng::PutPropValue(int propertyId, PropCellKind cell)
{
    using namespace dim_angular_properties_detail;
    const PropertyCells& cells = ValueCells();
    return TakeNumber(*this, OwnIdentifier(propertyId), cells.floatValue) ||
        TakeExtension(*this, propertyId, cells.boolValue) || KxDbDim::PutPropValue(propertyId, cell);
}

} // namespace kx
