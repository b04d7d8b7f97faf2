/*
 * Carries colours and table records into the shared property value cells and takes a record back
 * out of them, so the property rows built on these functions need no cell handling of their own.
 */
#include "database/prop_values.h"

#include "foundation/color_resolve.h"
#include "foundation/color_text.h"
#include "foundation/color_value.h"
#include "foundation/property_cells.h"

#include <string>

namespace kx {

void ColorToTextCell(uint32_t color)
{
    std::u16string text;
    ColorToText(color, text);
    SetTextCell(text);
}

void ColorToIndexCells(uint32_t color)
{
    ValueCells().intValue = GetColorIndex(color);
    ValueCells().boolValue = !IsRgbColor(color);
}

void ColorToRgbCells(uint32_t color)
{
    ValueCells().intValue = int32_t(ResolveColorRGB(color, nullptr));
    ValueCells().boolValue = IsRgbColor(color);
}

void RecordToCells(const KxDbTableRecord* record)
{
    // The handle cell takes a mutable pointer, hence the cast; the record itself is not changed
    // here.
    SetObjectHandleCell(const_cast<KxDbTableRecord*>(record));
    if (record)
        SetTextCell(record->Name());
}

KxDbTableRecord* RecordInHandleCell(KxObjectType kind, const KxDbDrawing* drawing)
{
    KxDbTableRecord* record = RecordOfKind(ValueCells().handle, kind);
    // A record of the right kind that belongs to another drawing is refused too.
    return record && record->Drawing() == drawing ? record : nullptr;
}

} // namespace kx
