#include "app/model/decimal_text.h"

#include "platform/core/number_text.h"

#include <clocale>

namespace decimal_text_detail {

// The user's locale says which separator its numbers use; the process itself stays in the C locale.
char16_t LocaleSeparator()
{
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    const std::string keep = saved ? saved : "C";
    char16_t separator = u'.';
    if (std::setlocale(LC_NUMERIC, "")) {
        const char* point = std::localeconv()->decimal_point;
        if (point && (point[0] == ',' || point[0] == '.') && point[1] == 0)
            separator = static_cast<char16_t>(point[0]);
    }
    std::setlocale(LC_NUMERIC, keep.c_str());
    return separator;
}

} // namespace decimal_text_detail

char16_t LocaleDecimalSeparator()
{
    // The locale is the process's: read once, it stays what the user's session set.
    static const char16_t separator = decimal_text_detail::LocaleSeparator();
    return separator;
}

double TextToFloat(char16_t separator, std::u16string_view text, double fallback)
{
    if (text.empty())
        return 0;
    // A number the program wrote itself (FormatDecimal) carries the user's separator.
    std::u16string plain(text);
    if (separator != u'.')
        for (char16_t& c : plain)
            if (c == separator)
                c = u'.';
    std::size_t used = 0;
    const double value = platform::ParseDouble(plain, &used);
    return used == plain.size() ? value : fallback;
}

std::u16string FormatDecimal(char16_t separator, int decimals, bool plusSign, double value)
{
    std::u16string text = decimals >= 0 && decimals <= 6 ? platform::FormatDoubleW(value, 'f', decimals)
                                                         : platform::FormatDoubleW(value, 'G', 15);
    for (char16_t& c : text)
        if (c == u'.')
            c = separator;
    if (text.size() > 1 && text[0] == u'-' && text.find_first_not_of(u"0.,", 1) == std::u16string::npos)
        text.erase(0, 1); // a value that rounds to zero shows no sign, as the class library writes it
        // GCC 12 at -O2 wrongly sees an overlapping copy in the inlined insert of a literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    if (plusSign && value >= 0)
        text.insert(0, u"+");
#pragma GCC diagnostic pop
    return text;
}
