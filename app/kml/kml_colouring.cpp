/*
 * Reads the colouring text of a take-off row, whose numbered entries each give a value of the
 * coloured column and the style that goes with it. The single-field getters share WholeNumberField
 * or read the field as text, while FindSubStyle and GetEntityStyleSuffix walk the entries from 1
 * until an empty one. Nothing is cached: each call parses the text again.
 */
#include "app/kml/kml_colouring.h"

#include "app/kml/kml_number.h"
#include "app/model/entity.h"
#include "app/model/text_fields.h"
#include "app/tables/attribute_table.h"
#include "platform/core/number_text.h"

#include <climits>

namespace kml_colouring_detail {

// The numbers are the positions of the fields within an entry, so their order must follow the
// text.
enum EntryField { kEntryValue = 1, kEntryLineColour, kEntryWidth, kEntryFillColour, kEntryOpacity, kEntryIcon };

bool Coloured(const KmlRowStyle* row)
{
    return row && !ColouringColumn(row->colouring).empty();
}

int WholeNumberField(const KmlRowStyle* row, int n, EntryField field)
{
    if (!Coloured(row) || n < 1)
        return 0;
    const std::u16string text = ColouringField(row->colouring, n, field);
    size_t used = 0;
    const long long value = platform::ParseInteger(text, &used);
    // The whole field must be a number that fits an int: "12a" or 3000000000 gives 0.
    return used == text.size() && value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
}

} // namespace kml_colouring_detail

using namespace kml_colouring_detail;

std::u16string GetSubStyleKey(const KmlRowStyle* row, int n)
{
    if (!Coloured(row) || ColouringEntry(row->colouring, n).empty())
        return {};
    return ColouringColumn(row->colouring) + ColouringField(row->colouring, n, kEntryValue);
}

int GetSubStyleLineColour(const KmlRowStyle* row, int n)
{
    return WholeNumberField(row, n, kEntryLineColour);
}

int GetSubStyleFillColour(const KmlRowStyle* row, int n)
{
    return WholeNumberField(row, n, kEntryFillColour);
}

int GetSubStyleOpacity(const KmlRowStyle* row, int n)
{
    return WholeNumberField(row, n, kEntryOpacity);
}

double GetSubStyleWidth(const KmlRowStyle* row, int n)
{
    if (!row)
        return 0;
    if (!Coloured(row) || n < 1)
        return 1;
    const std::u16string text = ColouringField(row->colouring, n, kEntryWidth);
    double width = 0;
    if (text.empty())
        return 0;
    return ReadFloatText(text, width) ? width : 1;
}

std::u16string GetSubStyleIcon(const KmlRowStyle* row, int n)
{
    return Coloured(row) && n >= 1 ? ColouringField(row->colouring, n, kEntryIcon) : std::u16string();
}

int FindSubStyle(const KmlRowStyle* row, const std::u16string& value)
{
    if (!Coloured(row))
        return 0;
    // The first empty entry ends the search, so entries after a gap are not reached.
    for (int n = 1; !ColouringEntry(row->colouring, n).empty(); ++n)
        if (ColouringField(row->colouring, n, kEntryValue) == value)
            return n;
    return 0;
}

std::u16string GetEntityStyleSuffix(const KmlRowStyle* row, KxHandle entity)
{
    if (!Coloured(row))
        return {};
    const std::u16string column = ColouringColumn(row->colouring);
    const int valueNumber = cSIG::FindColumn(cEnt(entity).GetLayer(), column);
    // A layer without the column counts as having an empty value, which can still match an entry
    // whose value is blank.
    const std::u16string value = TrimBlanks(valueNumber < 0 ? std::u16string() : cSIG::GetValue(entity, valueNumber));
    for (int n = 1; !ColouringEntry(row->colouring, n).empty(); ++n) {
        const std::u16string entryValue = ColouringField(row->colouring, n, kEntryValue);
        // The entry's own text is returned, blanks included, so that the key equals the one
        // GetSubStyleKey builds for this entry.
        if (TrimBlanks(entryValue) == value)
            return column + entryValue;
    }
    return {};
}
