// The hatch's property rows, their texts and its typed property values.
#include "entities/hatch.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/engine_settings.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/ascii_case.h"

#include <iterator>

namespace kx {

namespace hatch_properties_detail {

constexpr int kScalePrecision = 5;

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_HATCH"},
    {kPropHatchName, kPropKindPattern, 0, u"PROP_HATCH_NAME"},
    {kPropHatchAngle, kPropKindText, 0, u"PROP_HATCH_ANGLE"},
    {kPropHatchScale, kPropKindText, 0, u"PROP_HATCH_SCALE"},
    {kPropHatchAssociative, kPropKindAssociative, 0, u"PROP_HATCH_ASSOC"},
};

} // namespace hatch_properties_detail

int KxDbHatch::GetSubCount() const
{
    return int(std::size(hatch_properties_detail::kRows));
}

bool KxDbHatch::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = hatch_properties_detail::kRows[row];
    int switches = 0;
    if ((entry.propertyId == kPropHatchAngle || entry.propertyId == kPropHatchScale) && solid_)
        switches = kPropLocked;
    if (entry.propertyId == kPropHatchAssociative && !associative_)
        switches = kPropReadOnly;
    FillPropRow(entry, switches, descriptor);
    if (entry.propertyId == kPropHatchAssociative)
        descriptor.SetNoYesChoices();
    return true;
}

bool KxDbHatch::GetPropText(int propertyId, std::u16string& text) const
{
    switch (propertyId) {
    case kPropHatchName:
        text = GetPatternName();
        return true;
    case kPropHatchAngle:
        text = FormatAngle(kAngleUnitOfDrawing, GetDrawing(), true, angle_);
        return true;
    case kPropHatchScale:
        text = FormatReal(scale_, hatch_properties_detail::kScalePrecision);
        return true;
    case kPropHatchAssociative:
        text = FlagText(associative_);
        return true;
    default:
        return false;
    }
}

bool KxDbHatch::SetPropText(int propertyId, std::u16string_view text)
{
    switch (propertyId) {
    case kPropHatchName:
        // The solid fill is no pattern of the file: its name is enough.
        if (platform::EqualsIgnoringAsciiCase(text, u"SOLID"))
            SetSolid();
        else if (!LoadPatternFromFile(text, CurrentSettings().hatchPatternFile, false))
            return true;
        UpdateFill();
        return true;
    case kPropHatchAngle:
        if (const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false)) {
            SetAngle(*angle);
            UpdateFill();
        }
        return true;
    case kPropHatchScale:
        if (const std::optional<double> scale = ParsePlainNumber(text); scale && SetScale(*scale))
            UpdateFill();
        return true;
    case kPropHatchAssociative:
        // Only the way out of the association is offered: its loops stay as points.
        if (associative_ && ParsePlainNumber(text).value_or(1) == 0)
            DropAssociation();
        return true;
    default:
        return false;
    }
}

bool KxDbHatch::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    const KxPatternLine& line = cells.patternLine;
    switch (propertyId) {
    case kPropHatchName:
        SetTextCell(GetPatternName());
        return true;
    case kPropHatchPatternText:
        return GetPatternText();
    case kPropHatchScale:
        cells.floatValue = scale_;
        return true;
    case kPropHatchAngle:
        cells.floatValue = angle_;
        return true;
    case kPropHatchPatternSize:
        cells.floatValue = patternSize_;
        return true;
    case kPropHatchAssociative:
        cells.boolValue = associative_;
        return true;
    case kPropHatchSolid:
        cells.boolValue = solid_;
        return true;
    case kPropHatchCustom:
        cells.boolValue = IsCustom();
        return true;
    case kPropHatchVertexCount:
        cells.intValue = int32_t(vertices_.size());
        return true;
    case kPropHatchLoopCount:
        cells.intValue = loopCount_;
        return true;
    case kPropHatchLineCount:
        cells.intValue = int32_t(lines_.size());
        return true;
    case kPropHatchLineAngle:
        cells.floatValue = line.angle;
        return true;
    case kPropHatchLineX0:
        cells.floatValue = line.x0;
        return true;
    case kPropHatchLineY0:
        cells.floatValue = line.y0;
        return true;
    case kPropHatchLineDx:
        cells.floatValue = line.dx;
        return true;
    case kPropHatchLineDy:
        cells.floatValue = line.dy;
        return true;
    case kPropHatchLineDashCount:
        cells.intValue = line.dashCount;
        return true;
    default:
        if (propertyId >= kPropHatchLineDash1 && propertyId < kPropHatchLineDash1 + kPatternDashes) {
            cells.floatValue = line.dashes[size_t(propertyId - kPropHatchLineDash1)];
            return true;
        }
        return false;
    }
}

bool KxDbHatch::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropHatchScale:
        return SetScale(cells.floatValue);
    case kPropHatchAngle:
        SetAngle(cells.floatValue);
        return true;
    case kPropHatchAssociative:
        if (cells.boolValue)
            return false;
        EndAssociation();
        return true;
    case kPropHatchSolid:
        if (!cells.boolValue)
            return false;
        SetSolid();
        return true;
    case kPropHatchSelectLine:
        return SelectPatternLine(cells.intValue);
    default:
        return false;
    }
}

} // namespace kx
