#include "entities/entity_rows.h"

#include "database/entity.h"
#include "database/prop_desc.h"
#include "database/typed_number.h"
#include "foundation/lang_tables.h"
#include "platform/core/number_text.h"

namespace kx {

void SetSwitchRow(KxPropDesc& row, int32_t propertyId, std::u16string_view key, int switches)
{
    row.Set(propertyId, kPropKindSwitch, GetLangText(key), switches);
    row.SetNoYesChoices();
}

void SetBorderColorRow(KxPropDesc& row, const KxDbEntity& entity, int switches)
{
    row.Set(kPropEntBorderColor, kPropKindChoice, GetLangText(u"PROP_ENT_BCOLOR"), switches);
    row.AddColorListChoices(entity.GetDrawing(), kChoicePickColor);
}

void FillEntityRow(const KxDbEntity& entity, const KxEntityRow& row, int switches, KxPropDesc& descriptor)
{
    if (row.kind == kPropKindHeader)
        descriptor.SetHeader(GetLangText(row.key));
    else if (row.kind == kPropKindSwitch)
        SetSwitchRow(descriptor, row.propertyId, row.key, switches);
    else if (row.propertyId == kPropEntBorderColor)
        SetBorderColorRow(descriptor, entity, switches);
    else
        descriptor.Set(row.propertyId, row.kind, GetLangText(row.key), switches);
}

std::u16string BorderColorIndexText(const KxDbEntity& entity)
{
    return platform::FormatInteger(ColorListPosition(entity.GetDrawing(), entity.BorderColor()));
}

void SetBorderColorByIndex(KxDbEntity& entity, std::u16string_view text)
{
    uint32_t color = 0;
    if (ColorAtListPosition(entity.GetDrawing(), TypedInt(text), color))
        entity.SetBorderColor(color);
}

std::u16string FlagText(bool on)
{
    return on ? u"1" : u"0";
}

} // namespace kx
