#include "app/takeoff/kml_row_style.h"

#include "app/model/extra_data.h"
#include "app/model/text_fields.h"
#include "platform/core/number_text.h"

namespace kml_row_style_detail {

const std::u16string kColumnKey = u"CH";
const std::u16string kEntriesKey = u"VAL";

} // namespace kml_row_style_detail

using namespace kml_row_style_detail;

std::u16string MakeColouringText(const std::u16string& column, const std::vector<KmlColouringEntry>& entries)
{
    std::u16string list;
    for (const KmlColouringEntry& entry : entries)
        list += entry.value + u'|' + platform::FormatInteger(entry.lineColour) + u'|' + entry.widthText + u'|' +
            platform::FormatInteger(entry.fillColour) + u'|' + entry.opacityText + u'|' + entry.icon + u'\\';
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
    for (int i = 1; i < n; ++i)
        if (GetField(list, i, u"\\").empty())
            return {};
    return GetField(list, n, u"\\");
}

std::u16string ColouringField(const std::u16string& colouring, int n, int field)
{
    return GetField(ColouringEntry(colouring, n), field, u"|");
}
