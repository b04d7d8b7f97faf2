/*
 * Carries the style and the text override of a dimension between the object and the shared value
 * cells, or plain text, for the common property rows.
 */
#include "entities/dim_rows.h"

#include "database/dim_style.h"
#include "database/drawing.h"
#include "database/prop_values.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

namespace kx {

bool ReadDimStyle(const KxDbDim& dim)
{
    // Emptied first, so that text from an earlier read cannot remain if the record supplies none.
    SetTextCell({});
    RecordToCells(dim.DimStyle());
    return true;
}

bool WriteDimStyle(KxDbDim& dim, PropCellKind cell)
{
    if (cell == PropCellKind::Text)
        return dim.SetDimStyleByName(TextCell());
    auto* style = static_cast<KxDbDimStyle*>(RecordInHandleCell(KxObjectType::DimStyle, dim.GetDrawing()));
    // SetDimStyle's own result is ignored: a found style counts as success.
    return cell == PropCellKind::Handle && style && (dim.SetDimStyle(style), true);
}

bool DimStyleText(const KxDbDim& dim, std::u16string& text)
{
    // A dimension without a style gives empty text and still succeeds.
    text = dim.DimStyle() ? platform::FormatInteger(dim.DimStyle()->Serial()) : std::u16string();
    return true;
}

bool ParseDimStyle(KxDbDim& dim, std::u16string_view text)
{
    const std::optional<int32_t> serial = ParsePlainInteger(text);
    // Text that is not a plain integer fails before the dimension is touched.
    return serial && dim.SetDimStyleBySerial(*serial);
}

bool ReadDimOverride(const KxDbDim& dim)
{
    SetTextCell(dim.TextOverride());
    return true;
}

bool WriteDimOverride(KxDbDim& dim, PropCellKind cell)
{
    return cell == PropCellKind::Text && dim.SetTextOverride(TextCell());
}

} // namespace kx
