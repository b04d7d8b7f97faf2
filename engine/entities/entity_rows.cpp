#include "entities/entity_rows.h"

#include "database/drawing.h"
#include "database/entity.h"
#include "database/prop_desc.h"
#include "foundation/lang_tables.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <cstdio>

namespace kx {

double TypedReal(std::u16string_view text)
{
    return platform::ParseDouble(text);
}

int32_t TypedInt(std::u16string_view text)
{
    return platform::ParseInt(text);
}

void SetSwitchRow(KxPropDesc& row, int32_t propertyId, std::u16string_view key, int switches)
{
    row.Set(propertyId, kPropKindSwitch, GetLangText(key), switches);
    row.SetNoYesChoices();
}

void SetBorderColorRow(KxPropDesc& row, const KxDbEntity& entity, int switches)
{
    row.Set(kPropEntBorderColor, kPropKindChoice, GetLangText(u"PROP_ENT_BCOLOR"), switches);
    if (const KxDbDrawing* drawing = entity.GetDrawing()) {
        const size_t listed = std::min(drawing->ColorList().size(), KxPropDesc::kMaxChoices - 1);
        for (size_t i = 0; i < listed; ++i)
            row.AddChoice(int32_t(i));
    }
    row.AddChoice(kChoicePickColor);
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
    int position = -1;
    if (const KxDbDrawing* drawing = entity.GetDrawing()) {
        const auto& colors = drawing->ColorList();
        const auto found = std::find(colors.begin(), colors.end(), entity.BorderColor());
        if (found != colors.end())
            position = int(found - colors.begin());
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", position);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

void SetBorderColorByIndex(KxDbEntity& entity, std::u16string_view text)
{
    const KxDbDrawing* drawing = entity.GetDrawing();
    const int32_t position = TypedInt(text);
    if (drawing && position >= 0 && size_t(position) < drawing->ColorList().size())
        entity.SetBorderColor(drawing->ColorList()[size_t(position)]);
}

std::u16string FlagText(bool on)
{
    return on ? u"1" : u"0";
}

bool GetFillRowText(const KxDbEntity& entity, const KxFillRowIds& ids, int propertyId, std::u16string& text)
{
    if (propertyId == ids.filled)
        text = FlagText(entity.HasFlag(kEntFlagFilled));
    else if (propertyId == ids.border)
        text = FlagText(entity.HasFlag(kEntFlagBorder));
    else if (propertyId == kPropEntBorderColor)
        text = BorderColorIndexText(entity);
    else
        return false;
    return true;
}

bool SetFillRowText(KxDbEntity& entity, const KxFillRowIds& ids, int propertyId, std::u16string_view text)
{
    if (propertyId == ids.filled) {
        entity.SetFilled(TypedInt(text) != 0);
    } else if (propertyId == ids.border) {
        // Only a filled figure shows a border.
        if (entity.HasFlag(kEntFlagFilled))
            entity.SetBorder(TypedInt(text) != 0);
    } else if (propertyId == kPropEntBorderColor) {
        SetBorderColorByIndex(entity, text);
    } else {
        return false;
    }
    return true;
}

bool GetFillRowValue(const KxDbEntity& entity, const KxFillRowIds& ids, int propertyId)
{
    if (propertyId == ids.filled)
        ValueCells().boolValue = entity.HasFlag(kEntFlagFilled);
    else if (propertyId == ids.border)
        ValueCells().boolValue = entity.HasFlag(kEntFlagBorder);
    else
        return false;
    return true;
}

bool PutFillRowValue(KxDbEntity& entity, const KxFillRowIds& ids, int propertyId)
{
    if (propertyId == ids.filled)
        entity.SetFilled(ValueCells().boolValue);
    else if (propertyId == ids.border)
        entity.SetBorder(ValueCells().boolValue);
    else
        return false;
    return true;
}

} // namespace kx
