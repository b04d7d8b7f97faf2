// The TIN entity's property rows, their texts and its typed property values.
#include "database/prop_desc.h"
#include "foundation/number_format.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"
#include "terrain/tin_entity.h"

#include <cstdint>
#include <iterator>

namespace kx {

namespace tin_entity_properties_detail {

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_TIN"},
    {kPropTinPointCount, kPropKindText, kPropReadOnly, u"PROP_TIN_NPT"},
    {kPropTinTrianCount, kPropKindText, kPropReadOnly, u"PROP_TIN_NTR"},
    {kPropTinVectorScale, kPropKindText, 0, u"PROP_TIN_SCALETRV"},
    {kPropTinContourStep, kPropKindText, 0, u"PROP_TIN_ISOSTEP"},
    {0, kPropKindHeader, 0, u"PROP_TIN_VIEW"},
    {3851, kPropKindSwitch, 0, u"PROP_TIN_VIEWPT"},
    {3852, kPropKindSwitch, 0, u"PROP_TIN_VIEWPTT"},
    {3853, kPropKindSwitch, 0, u"PROP_TIN_VIEWPTI"},
    {3854, kPropKindSwitch, 0, u"PROP_TIN_VIEWPTZ"},
    {3855, kPropKindSwitch, 0, u"PROP_TIN_VIEWTR"},
    {3856, kPropKindSwitch, 0, u"PROP_TIN_VIEWTRF"},
    {3857, kPropKindSwitch, 0, u"PROP_TIN_VIEWTRI"},
    {3858, kPropKindSwitch, 0, u"PROP_TIN_VIEWTRV"},
    {3859, kPropKindSwitch, 0, u"PROP_TIN_VIEWIZO"},
    {0, kPropKindHeader, 0, u"PROP_TIN_COLOR"},
    {3860, kPropKindColor, 0, u"PROP_TIN_COLTR"},
    {3861, kPropKindColor, 0, u"PROP_TIN_COLTRI"},
    {3862, kPropKindColor, 0, u"PROP_TIN_COLTRV"},
    {3863, kPropKindColor, 0, u"PROP_TIN_COLISO"},
    {kPropTinPointTypes, kPropKindTinPointType, kPropReadOnly, u"PROP_TIN_PTYPE"},
};

// The model's switch behind each of the rows 3851 to 3859.
constexpr TinFlag kFlagOfRow[] = {kTinShowPoints,          kTinShowPointType,       kTinShowPointNumbers,
                                  kTinShowPointZ,          kTinShowTriangles,       kTinFillTriangles,
                                  kTinShowTriangleNumbers, kTinShowTriangleVectors, kTinShowContours};
// The model's colour behind each of the rows 3860 to 3863.
constexpr TinColor kColorOfRow[] = {kTinTriangleColor, kTinTriangleNumberColor, kTinTriangleVectorColor,
                                    kTinContourColor};

constexpr int kRealDecimals = 5;

bool IsFlag(int propertyId)
{
    return propertyId >= kPropTinFirstFlag && propertyId <= kPropTinLastFlag;
}

bool IsColor(int propertyId)
{
    return propertyId >= kPropTinFirstColor && propertyId <= kPropTinLastColor;
}

template <class Model>
auto& FlagOf(Model& model, int propertyId)
{
    return model.flags[kFlagOfRow[propertyId - kPropTinFirstFlag]];
}

template <class Model>
auto& ColorOf(Model& model, int propertyId)
{
    return model.colors[kColorOfRow[propertyId - kPropTinFirstColor]];
}

// The plan and height extents read by identifier, 3831 to 3839.
bool ExtentValue(const CVyTIN& model, int propertyId, double& value)
{
    const CGeRect& box = model.extents;
    switch (propertyId) {
    case kPropTinMinX:
        value = box.x1;
        return true;
    case kPropTinMaxX:
        value = box.x2;
        return true;
    case kPropTinMinY:
        value = box.y1;
        return true;
    case kPropTinMaxY:
        value = box.y2;
        return true;
    case kPropTinMinZ:
        value = model.zMin;
        return true;
    case kPropTinMaxZ:
        value = model.zMax;
        return true;
    case kPropTinWidth:
        value = box.x2 - box.x1;
        return true;
    case kPropTinHeight:
        value = box.y2 - box.y1;
        return true;
    case kPropTinZRange:
        value = model.zMax - model.zMin;
        return true;
    default:
        return false;
    }
}

} // namespace tin_entity_properties_detail

int KxDbTIN::GetSubCount() const
{
    return int(std::size(tin_entity_properties_detail::kRows));
}

bool KxDbTIN::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace tin_entity_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = kRows[row];
    FillPropRow(entry, entry.switches, descriptor);
    if (entry.kind == kPropKindSwitch)
        descriptor.SetNoYesChoices();
    return true;
}

bool KxDbTIN::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace tin_entity_properties_detail;
    if (propertyId == kPropTinPointCount)
        text = platform::FormatInteger(model.PointCount());
    else if (propertyId == kPropTinTrianCount)
        text = platform::FormatInteger(model.TrianCount());
    else if (propertyId == kPropTinVectorScale)
        text = FormatReal(model.vectorScale, kRealDecimals);
    else if (propertyId == kPropTinContourStep)
        text = FormatReal(model.ContourStep(), kRealDecimals);
    else if (IsFlag(propertyId))
        text = FlagOf(model, propertyId) ? u"1" : u"0";
    else if (IsColor(propertyId))
        text = platform::FormatInteger(ColorOf(model, propertyId));
    else if (propertyId == kPropTinPointTypes)
        text = platform::FormatInteger(static_cast<long long>(reinterpret_cast<uintptr_t>(&model)));
    else
        return false;
    return true;
}

bool KxDbTIN::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace tin_entity_properties_detail;
    if (propertyId == kPropTinVectorScale)
        model.vectorScale = platform::ParseDouble(text);
    else if (propertyId == kPropTinContourStep)
        model.SetContourStep(platform::ParseDouble(text)); // a step not above 0 is ignored
    else if (IsFlag(propertyId))
        FlagOf(model, propertyId) = platform::ParseInt(text) != 0;
    else if (IsColor(propertyId))
        ColorOf(model, propertyId) = platform::ParseInt(text);
    else
        return false;
    return true;
}

bool KxDbTIN::GetPropValue(int propertyId) const
{
    using namespace tin_entity_properties_detail;
    PropertyCells& cells = ValueCells();
    if (double value = 0; ExtentValue(model, propertyId, value))
        cells.floatValue = value;
    else if (propertyId == kPropTinReserved)
        cells.intValue = 0;
    else if (propertyId == kPropTinPointCount)
        cells.intValue = model.PointCount();
    else if (propertyId == kPropTinTrianCount)
        cells.intValue = model.TrianCount();
    else if (propertyId == kPropTinContourStep)
        cells.floatValue = model.ContourStep();
    else if (IsFlag(propertyId))
        cells.boolValue = FlagOf(model, propertyId);
    else if (IsColor(propertyId))
        cells.intValue = ColorOf(model, propertyId);
    else if (propertyId == kPropTinModel)
        cells.handle = const_cast<CVyTIN*>(&model); // the host's handle of the model
    else
        return false;
    return true;
}

bool KxDbTIN::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    using namespace tin_entity_properties_detail;
    const PropertyCells& cells = ValueCells();
    if (propertyId == kPropTinContourStep)
        return model.SetContourStep(cells.floatValue);
    if (IsFlag(propertyId))
        FlagOf(model, propertyId) = cells.boolValue;
    else if (IsColor(propertyId))
        ColorOf(model, propertyId) = cells.intValue;
    else
        return false;
    return true;
}

} // namespace kx
