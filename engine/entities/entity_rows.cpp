/*
 * Describes the property rows that entity kinds share and carries their values between an entity
 * and the property window. A row is picked by its property number, and false from the readers and
 * writers lets the caller go on to its other rows. Values travel either as text or through the
 * shared value cells: a reader leaves its answer there, and a writer takes what the caller put
 * there just before. The border colour goes as text only, as a position in the drawing's colour
 * list.
 */
#include "entities/entity_rows.h"

#include "database/entity.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "foundation/lang_tables.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

namespace kx {

void SetSwitchRow(KxPropDesc& row, int32_t propertyId, std::u16string_view key, int switches)
{
    row.Set(propertyId, kPropKindSwitch, GetLangText(key), switches);
    row.SetNoYesChoices();
}

void SetBorderColorRow(KxPropDesc& row, const KxDbEntity& entity, int switches)
{
    row.Set(kxPropEntBorderColor, kPropKindChoice, GetLangText(u"PROP_ENT_BCOLOR"), switches);
    row.AddColorListChoices(entity.GetDrawing(), kChoicePickColor);
}

// The border-colour branch takes only the switches from the caller; its property number and text
// key are fixed in SetBorderColorRow, so the key in the table's entry has no effect there.
void FillEntityRow(const KxDbEntity& entity, const KxPropRow& row, int switches, KxPropDesc& descriptor)
{
    if (row.kind == kPropKindSwitch)
        SetSwitchRow(descriptor, row.propertyId, row.key, switches);
    else if (row.propertyId == kxPropEntBorderColor)
        SetBorderColorRow(descriptor, entity, switches);
    else
        FillPropRow(row, switches, descriptor);
}

std::u16string BorderColorIndexText(const KxDbEntity& entity)
{
    return platform::FormatInteger(ColorListPosition(entity.GetDrawing(), entity.BorderColor()));
}

bool SetBorderColorByIndex(KxDbEntity& entity, std::u16string_view text)
{
    const std::optional<int32_t> position = ParsePlainInteger(text);
    uint32_t color = 0;
    if (position && ColorAtListPosition(entity.GetDrawing(), *position, color))
        entity.SetBorderColor(color);
    // Tells only whether the text was a number: with a list of 10 colours, "500" answers true and
    // leaves the border colour alone.
    return position.has_value();
}

std::u16string FlagText(bool on)
{
    return on ? u"1" : u"0";
}

bool DistanceText(const KxDbEntity& entity, double value, std::u16string& text)
{
    text = FormatDistance(value, entity.GetDrawing());
    return true;
}

bool GetFillRowText(const KxDbEntity& entity, const KxFillRowIds& ids, int propertyId, std::u16string& text)
{
    if (propertyId == ids.filled)
        text = FlagText(entity.HasFlag(kEntFlagFilled));
    else if (propertyId == ids.border)
        text = FlagText(entity.HasFlag(kEntFlagBorder));
    else if (propertyId == kxPropEntBorderColor)
        text = BorderColorIndexText(entity);
    else
        return false;
    return true;
}

bool SetFillRowText(KxDbEntity& entity, const KxFillRowIds& ids, int propertyId, std::u16string_view text)
{
    if (propertyId == kxPropEntBorderColor)
        return SetBorderColorByIndex(entity, text);
    // Foreign rows are turned away before the text is parsed, so the parse below only judges text
    // meant for a switch.
    if (propertyId != ids.filled && propertyId != ids.border)
        return false;
    const std::optional<int32_t> flag = ParsePlainInteger(text);
    if (!flag)
        return false;
    // Any number but 0 means on, so "2" fills the figure just as "1" does.
    if (propertyId == ids.filled)
        entity.SetFilled(*flag != 0);
    else if (entity.HasFlag(kEntFlagFilled)) // only a filled figure shows a border
        entity.SetBorder(*flag != 0);
    // Also true when a border was typed for an unfilled figure and nothing changed.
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

int CommonThenFitRowCount(std::span<const KxPropRow> common, std::span<const KxPropRow> fit)
{
    // A fit type without rows hides the common rows too: 4 common and 3 fit rows give 7, but 4 and
    // none give 0.
    return fit.empty() ? 0 : int(common.size() + fit.size());
}

const KxPropRow* CommonThenFitRow(std::span<const KxPropRow> common, std::span<const KxPropRow> fit, int row)
{
    if (row < 0 || row >= CommonThenFitRowCount(common, fit))
        return nullptr;
    // With 4 common rows, position 5 is the fit row at index 1. The check above has already ruled
    // out negative positions, which would turn into huge indexes as size_t.
    return size_t(row) < common.size() ? &common[size_t(row)] : &fit[size_t(row) - common.size()];
}

} // namespace kx
