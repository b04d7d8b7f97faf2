/*
 * Gives the text kinds one way to filter and read their string and to find their text style. The
 * lookups start from the entity's own drawing and give null when it has none, so callers must test
 * the result. Record reading, typed property input and copying into another drawing each arrive at
 * a style by a different key: identifier, serial number, name or handle. The remaining functions
 * turn styles and sizes into property texts and choices.
 */
#include "entities/text_shared.h"

#include "database/drawing.h"
#include "database/entity.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/record_fields.h"
#include "database/table_record.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "foundation/lang_tables.h"
#include "foundation/property_cells.h"
#include "foundation/vy_stream.h"
#include "platform/core/number_text.h"

#include <vector>

namespace kx {

std::optional<std::u16string> KeptTextString(std::u16string_view text, size_t maxLength)
{
    std::u16string kept;
    kept.reserve(text.size());
    for (char16_t c : text)
        if (c >= u' ')
            kept += c;
    // The limit applies to what is left: 2050 characters with 10 line breaks keep 2040 and pass.
    if (kept.size() > maxLength)
        return std::nullopt;
    return kept;
}

bool IsTextAlignmentCode(int code)
{
    // Codes 9 and 10 lie between the ranges and are refused.
    constexpr int kLastLineCode = 8, kAligned = 11, kFit = 12;
    return (code >= 0 && code <= kLastLineCode) || code == kAligned || code == kFit;
}

KxDbTextStyle* ReadTextStyleField(CVyStream& stream, const KxDbEntity& entity)
{
    const uint64_t styleId = ReadRecordId(stream);
    const KxDbDrawing* drawing = entity.GetDrawing();
    auto* style = drawing ? static_cast<KxDbTextStyle*>(drawing->TextStyles().FindById(styleId)) : nullptr;
    // A missing drawing ends here too, so the failure shows on the stream as well as in the null
    // result.
    if (!style)
        stream.SetError();
    return style;
}

bool ReadTextStringField(CVyStream& stream, std::u16string& text, size_t maxLength)
{
    // One place more than the limit, for the closing zero: 2046 for 2045 characters.
    std::vector<char16_t> buffer(maxLength + 1);
    if (!stream.ReadText(buffer.data(), buffer.size()))
        return false;
    // Copies up to the first zero, not the whole buffer.
    text = buffer.data();
    return true;
}

KxDbTextStyle* TextStyleBySerial(const KxDbEntity& entity, int32_t serial)
{
    const KxDbDrawing* drawing = entity.GetDrawing();
    return drawing ? static_cast<KxDbTextStyle*>(drawing->TextStyles().FindBySerial(serial)) : nullptr;
}

KxDbTextStyle* TextStyleByName(const KxDbEntity& entity, std::u16string_view name)
{
    const KxDbDrawing* drawing = entity.GetDrawing();
    return drawing ? static_cast<KxDbTextStyle*>(drawing->TextStyles().FindByName(name)) : nullptr;
}

KxDbTextStyle* TextStyleFromCells(const KxDbEntity& entity, PropCellKind cell)
{
    if (cell == PropCellKind::Text)
        return TextStyleByName(entity, TextCell());
    if (cell != PropCellKind::Handle)
        return nullptr;
    auto* style = static_cast<KxDbTextStyle*>(RecordOfKind(ValueCells().handle, KxObjectType::TextStyle));
    // A handle can name a style of another drawing; that is refused, so a text is not tied to a
    // record its own drawing does not hold.
    return style && style->Drawing() == entity.GetDrawing() ? style : nullptr;
}

KxDbTextStyle* SameTextStyleIn(KxDbDrawing& target, const KxDbTextStyle& source)
{
    KxDbTextStyleTable& styles = target.TextStyles();
    // The name alone decides: a style already there is used as it is, even if its font or values
    // differ from the source's.
    if (auto* same = static_cast<KxDbTextStyle*>(styles.FindByName(source.Name())))
        return same;
    KxDbTextStyle* added = styles.Add(source.Name(), source.FontFile());
    if (added)
        added->CopyFrom(source);
    return added;
}

void AddTextStyleChoices(const KxDbEntity& entity, KxPropDesc& row)
{
    const KxDbDrawing* drawing = entity.GetDrawing();
    if (!drawing)
        return;
    for (KxDbTableRecord* record = drawing->TextStyles().First(); record; record = record->NextRecord())
        row.AddChoice(record->Serial());
    // Sorted once all are added, since the loop follows the table's order.
    row.SortChoices(*drawing);
}

std::u16string TextStyleSerialText(const KxDbTextStyle* style)
{
    return style ? platform::FormatInteger(style->Serial()) : std::u16string();
}

std::u16string ByStyleDistanceText(double value, const KxDbDrawing* drawing)
{
    // Any value not above 0 is shown as by style, not just 0.
    return value > 0 ? FormatDistance(value, drawing) : std::u16string(GetLangText(u"PROP_TEXT_BYSTYLE"));
}

} // namespace kx
