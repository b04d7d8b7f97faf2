/*
 * Packs a colouring by attribute values into one text and reads it back piece by piece. The writer
 * joins the six fields of an entry with "|", ends each entry with "\" and stores the list beside
 * the column name. The readers work inwards: the field reader asks for its entry, which is cut
 * from the stored list.
 */
#include "app/takeoff/kml_row_style.h"

#include "app/model/extra_data.h"
#include "app/model/text_fields.h"
#include "platform/core/number_text.h"

namespace kml_row_style_detail {

constexpr char16_t kColumnKey[] = u"CH";
constexpr char16_t kEntriesKey[] = u"VAL";

} // namespace kml_row_style_detail

using namespace kml_row_style_detail;

std::u16string MakeColouringText(const std::u16string& column, const std::vector<KmlColouringEntry>& entries)
{
    // A text holding a separator ("Zone|A") keeps it escaped, not splitting its entry.
    std::u16string list;
    // An entry with value "A", colours 255 and 0, width "2", opacity "50" and icon "x.png" is
    // written A|255|2|0|50|x.png\.
    for (const KmlColouringEntry& entry : entries) {
        AppendStoredListField(list, entry.value);
        list += u'|' + platform::FormatInteger(entry.lineColour) + u'|';
        AppendStoredListField(list, entry.widthText);
        list += u'|' + platform::FormatInteger(entry.fillColour) + u'|';
        AppendStoredListField(list, entry.opacityText);
        list += u'|';
        AppendStoredListField(list, entry.icon);
        list += u'\\';
    }
    cXData data;
    data.SetValue(kColumnKey, column);
    return data.SetValue(kEntriesKey, list);
}

std::u16string ColouringColumn(const std::u16string& colouring)
{
    return cXData(colouring).GetValue(kColumnKey);
}

std::u16string ColouringEntry(const std::u16string& colouring, int n)
{
    if (n < 1)
        return {};
    // An attribute value may hold "=": the entries run to the end of their pair.
    const std::u16string list = cXData(colouring).GetWholeValue(kEntriesKey);
    // Asking for entry 3 first checks entries 1 and 2, so that nothing after an empty entry is
    // ever returned.
    for (int i = 1; i < n; ++i)
        if (GetField(list, i, u"\\").empty())
            return {};
    return GetField(list, n, u"\\");
}

std::u16string ColouringField(const std::u16string& colouring, int n, int field)
{
    return AttributeValueOfStored(GetField(ColouringEntry(colouring, n), field, u"|"));
}
