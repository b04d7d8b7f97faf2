// The ECW image's property rows, their texts and its typed property values: all read-only but the
// border-line switch.
#include "entities/ecw_image.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/path_text.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <string>

namespace kx {

namespace ecw_image_properties_detail {

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_ECW"},
    {kPropEcwName, kPropKindText, kPropReadOnly, u"PROP_ECW_NAME"},
    {kPropEcwPath, kPropKindText, kPropReadOnly, u"PROP_ECW_PATH"},
    {kPropEcwSize, kPropKindText, kPropReadOnly, u"PROP_ECW_SIZE"},
    {0, kPropKindHeader, 0, u"PROP_GEOM"},
    {kPropEcwLeft, kPropKindText, kPropReadOnly, u"PROP_ECW_XMIN"},
    {kPropEcwBottom, kPropKindText, kPropReadOnly, u"PROP_ECW_YMIN"},
    {kPropEcwRight, kPropKindText, kPropReadOnly, u"PROP_ECW_XMAX"},
    {kPropEcwTop, kPropKindText, kPropReadOnly, u"PROP_ECW_YMAX"},
    {kPropEcwWidth, kPropKindText, kPropReadOnly, u"PROP_ECW_W"},
    {kPropEcwHeight, kPropKindText, kPropReadOnly, u"PROP_ECW_H"},
    {kPropEcwScaleX, kPropKindText, kPropReadOnly, u"PROP_ECW_SCALEX"},
    {kPropEcwScaleY, kPropKindText, kPropReadOnly, u"PROP_ECW_SCALEY"},
};

// The real values of the geometry identifiers 3603 to 3608 and the scales; false for the others.
bool RealValue(const KxDbECW& image, int propertyId, double& value)
{
    switch (propertyId) {
    case kPropEcwLeft:
        value = image.Position().x;
        return true;
    case kPropEcwBottom:
        value = image.Position().y;
        return true;
    case kPropEcwRight:
        value = image.Position().x + image.Width();
        return true;
    case kPropEcwTop:
        value = image.Position().y + image.Height();
        return true;
    case kPropEcwWidth:
        value = image.Width();
        return true;
    case kPropEcwHeight:
        value = image.Height();
        return true;
    case kPropEcwScaleX:
        value = image.GetScaleX();
        return true;
    case kPropEcwScaleY:
        value = image.GetScaleY();
        return true;
    default:
        return false;
    }
}

} // namespace ecw_image_properties_detail

int KxDbECW::GetSubCount() const
{
    return int(std::size(ecw_image_properties_detail::kRows));
}

bool KxDbECW::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = ecw_image_properties_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbECW::GetPropText(int propertyId, std::u16string& text) const
{
    double value = 0;
    if (ecw_image_properties_detail::RealValue(*this, propertyId, value)) {
        text = FormatDistance(value, GetDrawing());
        return true;
    }
    switch (propertyId) {
    case kPropEcwName:
        text = GetFileTitle(path_, false);
        return true;
    case kPropEcwSize:
        text = platform::FormatInteger(info_.columns) + u" x " + platform::FormatInteger(info_.rows) + u" x " +
            platform::FormatInteger(info_.bands);
        return true;
    case kPropEcwPath:
        text = path_;
        return true;
    default:
        return false;
    }
}

bool KxDbECW::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    if (ecw_image_properties_detail::RealValue(*this, propertyId, cells.floatValue))
        return true;
    switch (propertyId) {
    case kPropEcwPath:
        SetTextCell(path_);
        return true;
    case kPropEcwOpen:
        cells.boolValue = view_ != nullptr;
        return true;
    case kPropEcwColumns:
        cells.intValue = int32_t(info_.columns);
        return true;
    case kPropEcwRows:
        cells.intValue = int32_t(info_.rows);
        return true;
    case kPropEcwBands:
        cells.intValue = int32_t(info_.bands);
        return true;
    case kPropEcwBorder:
        cells.boolValue = borderLine_;
        return true;
    default:
        return false;
    }
}

bool KxDbECW::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    if (propertyId != kPropEcwBorder)
        return false;
    SetBorderLine(ValueCells().boolValue);
    return true;
}

} // namespace kx
