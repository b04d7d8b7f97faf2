/*
 * Puts take-off rows into words, for a message or for a text file, with numbers written by the
 * caller's function.
 */
#include "app/takeoff/takeoff_row_texts.h"

#include "app/takeoff/takeoff.h"

#include "platform/core/number_text.h"
#include "platform/core/utf.h"

#include <fstream>

std::u16string DescribeRow(const cUnMetre& row, std::u16string_view separator, const TakeoffNumberText& number)
{
    const std::u16string s(separator);
    // The separator also comes first, so a caller can put its own heading directly in front:
    // "#Ligne  : 3" is followed by "/LAYER  :  ".
    return s + u"LAYER  :  " + row.GetLayerName() + s + u"TYPE  : " + row.GetTypeLabel() + s + u"BLOCK : " +
        row.GetBlockName() + s + u"TYPE DE LIGNE : " + row.GetLineTypeName() + s + u"COULEUR  : " +
        platform::FormatInteger(row.colour) + s + u"EPAISSEUR  : " + number(row.width) + s + u"NOMBRE : " +
        platform::FormatInteger(row.GetCount()) + s + u"LONGUEUR : " + number(row.GetLength()) + s + u"SURFACE : " +
        number(row.GetArea());
}

bool WriteTakeoffRows(const cMetre& takeoff, const std::u16string& path, const TakeoffNumberText& number)
{
    std::ofstream file(platform::Utf16ToUtf8(path), std::ios::binary | std::ios::trunc);
    for (int i = 0; file && i < takeoff.GetRowCount(); ++i)
        if (takeoff.GetRow(i)->IsIncluded())
            file << platform::Utf16ToUtf8(u"#Ligne  : " + platform::FormatInteger(i) +
                                          DescribeRow(*takeoff.GetRow(i), u"/", number))
                 << "\r\n";
    // Flushing before the test brings out errors still held in the buffer; a file that never
    // opened skips the loop and also gives false.
    return static_cast<bool>(file.flush());
}
