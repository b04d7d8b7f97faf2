// The block reference's property rows, their texts and its typed property values.
#include "entities/attrib.h"
#include "entities/block_ref.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/prop_values.h"
#include "entities/entity_rows.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <optional>
#include <string>

namespace kx {

namespace block_ref_properties_detail {

constexpr int kScalePrecision = 5;

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_BLKREF"},
    {kPropBlkRefBlock, kPropKindChoice, 0, u"PROP_BLKREF_NAME"},
    {kPropBlkRefX, kPropKindText, 0, u"PROP_BLKREF_X"},
    {kPropBlkRefY, kPropKindText, 0, u"PROP_BLKREF_Y"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropBlkRefScaleX, kPropKindText, 0, u"PROP_BLKREF_SCX"},
    {kPropBlkRefScaleY, kPropKindText, 0, u"PROP_BLKREF_SCY"},
    {kPropBlkRefAngle, kPropKindText, 0, u"PROP_BLKREF_ANGLE"},
    {kPropBlkRefUnits, kPropKindText, kPropReadOnly, u"PROP_BLKREF_UNIT"},
    {kPropBlkRefUnitScale, kPropKindText, kPropReadOnly, u"PROP_BLKREF_UNITFAC"},
    {0, kPropKindHeader, 0, u"PROP_BLKATT"},
};
constexpr int kOwnRows = 10;

constexpr const char16_t* kUnitKeys[] = {
    u"IU_UNDEF", u"IU_INCH",      u"IU_FEET",   u"IU_MILE",  u"IU_MILLI", u"IU_CENTI", u"IU_METER",
    u"IU_KILOM", u"IU_MICROINCH", u"IU_MILS",   u"IU_YARDS", u"IU_ANGST", u"IU_NANOM", u"IU_MICRON",
    u"IU_DECIM", u"IU_DEKAM",     u"IU_HECTOM", u"IU_GIGAM", u"IU_ASTRO", u"IU_LIGHT", u"IU_PARS",
};

// The caption of a language text: the part before its help text.
std::u16string_view CaptionOf(std::u16string_view text)
{
    return text.substr(0, text.find(u"//"));
}

bool HasUserFlag(const KxDbBlock* block)
{
    return block && (block->Flags() & kBlockFlagUser);
}

} // namespace block_ref_properties_detail

int KxDbBlockRef::GetSubCount() const
{
    using namespace block_ref_properties_detail;
    return ShowsAttributes() ? kOwnRows + 1 + AttributeCount() : kOwnRows;
}

bool KxDbBlockRef::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace block_ref_properties_detail;
    if (row < 0 || row >= GetSubCount() || (row >= kOwnRows && !FirstAttribute()))
        return false;
    if (row <= kOwnRows) {
        const KxPropRow& entry = kRows[row];
        const int switches =
            entry.propertyId == kPropBlkRefScaleY && HasUserFlag(inserted_) ? kPropReadOnly : entry.switches;
        FillEntityRow(*this, entry, switches, descriptor);
        if (entry.propertyId == kPropBlkRefBlock)
            if (const KxDbDrawing* drawing = GetDrawing())
                for (KxDbBlock* block = drawing->Blocks().FirstBlock(); block; block = block->NextBlock())
                    if (block->Type() == kBlockOrdinary && block != Block())
                        descriptor.AddChoice(block->Serial());
        return true;
    }
    int index = row - kOwnRows - 1;
    KxDbAttrib* attribute = FirstAttribute();
    while (attribute && index-- > 0)
        attribute = static_cast<KxDbAttrib*>(attribute->Next());
    if (!attribute)
        return false;
    descriptor.Set(kPropBlkRefFirstAttrib + (row - kOwnRows - 1), kPropKindText, attribute->Tag(), 0);
    return true;
}

bool KxDbBlockRef::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace block_ref_properties_detail;
    const KxDbDrawing* drawing = GetDrawing();
    switch (propertyId) {
    case kPropBlkRefBlock:
        text = inserted_ ? platform::FormatInteger(inserted_->Serial()) : std::u16string();
        return true;
    case kPropBlkRefX:
        text = FormatDistance(position.x, drawing);
        return true;
    case kPropBlkRefY:
        text = FormatDistance(position.y, drawing);
        return true;
    case kPropEntZ:
        text = FormatDistance(Z(), drawing);
        return true;
    case kPropBlkRefScaleX:
        text = FormatReal(scaleX, kScalePrecision);
        return true;
    case kPropBlkRefScaleY:
        text = FormatReal(scaleY, kScalePrecision);
        return true;
    case kPropBlkRefAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, rotation);
        return true;
    case kPropBlkRefUnits: {
        const int units = inserted_ ? inserted_->GetUnits() : -1;
        text = units >= 0 && units < int(std::size(kUnitKeys))
            ? std::u16string(CaptionOf(GetLangText(kUnitKeys[units])))
            : u"?";
        return true;
    }
    case kPropBlkRefUnitScale:
        text = FormatReal(inserted_ ? inserted_->GetUnitScale() : 1, kScalePrecision);
        return true;
    default:
        break;
    }
    int index = propertyId - kPropBlkRefFirstAttrib;
    if (index < 0 || !ShowsAttributes())
        return false;
    for (KxDbAttrib* attribute = FirstAttribute(); attribute; attribute = static_cast<KxDbAttrib*>(attribute->Next()))
        if (index-- == 0) {
            text = attribute->Value();
            return true;
        }
    return false;
}

bool KxDbBlockRef::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace block_ref_properties_detail;
    if (propertyId == kPropBlkRefAngle) {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
        if (angle)
            SetAngle(*angle);
        return true;
    }
    int index = propertyId - kPropBlkRefFirstAttrib;
    if (index >= 0) {
        if (!ShowsAttributes())
            return false;
        for (KxDbAttrib* attribute = FirstAttribute(); attribute;
             attribute = static_cast<KxDbAttrib*>(attribute->Next()))
            if (index-- == 0) {
                attribute->SetValue(text);
                attribute->UpdateGeometry();
                return true;
            }
        return false;
    }
    const std::optional<double> number = ParsePlainNumber(text);
    const double value = number.value_or(0);
    switch (propertyId) {
    case kPropBlkRefBlock:
        if (const std::optional<int32_t> serial = ParsePlainInteger(text))
            SetBlockBySerial(*serial);
        return true;
    case kPropBlkRefX:
        SetX(value);
        return true;
    case kPropBlkRefY:
        SetY(value);
        return true;
    case kPropEntZ:
        SetZ(value);
        return true;
    case kPropBlkRefScaleX:
        if (HasUserFlag(inserted_))
            SetScale(value);
        else
            SetScaleX(value);
        return true;
    case kPropBlkRefScaleY:
        SetScaleY(value);
        return true;
    default:
        return false;
    }
}

bool KxDbBlockRef::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropBlkRefBlock:
        RecordToCells(inserted_);
        return true;
    case kPropBlkRefX:
        cells.floatValue = position.x;
        return true;
    case kPropBlkRefY:
        cells.floatValue = position.y;
        return true;
    case kPropBlkRefScale:
    case kPropBlkRefScaleX:
        cells.floatValue = scaleX;
        return true;
    case kPropBlkRefScaleY:
        cells.floatValue = scaleY;
        return true;
    case kPropBlkRefUniform:
        cells.boolValue = scaleX == scaleY;
        return true;
    case kPropBlkRefAngle:
        cells.floatValue = rotation;
        return true;
    case kPropBlkRefHasAttribs:
        cells.boolValue = ShowsAttributes();
        return true;
    default:
        return false;
    }
}

bool KxDbBlockRef::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropBlkRefBlock:
        if (cell == PropCellKind::Text)
            return SetBlockByName(TextCell());
        if (cell == PropCellKind::Handle) {
            auto* block = static_cast<KxDbBlock*>(RecordOfKind(cells.handle, KxObjectType::Block));
            return block && block->Drawing() == GetDrawing() && SetBlock(block);
        }
        return false;
    case kPropBlkRefX:
        SetX(cells.floatValue);
        return true;
    case kPropBlkRefY:
        SetY(cells.floatValue);
        return true;
    case kPropBlkRefScale:
        return SetScale(cells.floatValue);
    case kPropBlkRefScaleX:
        return SetScaleX(cells.floatValue);
    case kPropBlkRefScaleY:
        return SetScaleY(cells.floatValue);
    case kPropBlkRefAngle:
        SetAngle(cells.floatValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
