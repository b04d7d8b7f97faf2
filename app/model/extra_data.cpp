#include "app/model/extra_data.h"

#include "app/model/text_fields.h"

#include "platform/core/number_text.h"

namespace extra_data_detail {

const std::u16string kPairSeparator(1, kXDataSeparator);

} // namespace extra_data_detail

std::u16string NumberedXDataKey(int n)
{
    return u"\u00FA" + platform::FormatInteger(n);
}

std::u16string cXData::FindPair(const std::u16string& key) const
{
    const std::u16string wanted = TrimBlanks(key);
    for (int n = 1;; ++n) {
        const std::u16string pair = GetField(text, n, extra_data_detail::kPairSeparator);
        if (pair.empty() || GetField(pair, 1, u"=") == wanted)
            return pair;
    }
}

std::u16string cXData::GetValue(const std::u16string& key) const
{
    return GetField(FindPair(key), 2, u"=");
}

std::u16string cXData::GetWholeValue(const std::u16string& key) const
{
    return GetFieldsFrom(FindPair(key), 2, u"=");
}

std::u16string cXData::PairsWithout(const std::u16string& key) const
{
    std::u16string result;
    for (int n = 1;; ++n) {
        const std::u16string pair = GetField(text, n, extra_data_detail::kPairSeparator);
        if (pair.empty())
            return result;
        if (GetField(pair, 1, u"=") != key)
            result += pair + kXDataSeparator;
    }
}

std::u16string cXData::SetValue(const std::u16string& key, const std::u16string& value)
{
    const std::u16string trimmed = TrimBlanks(key);
    text = PairsWithout(trimmed) + trimmed + u"=" + value + kXDataSeparator;
    return text;
}

std::u16string cXData::RemoveKey(const std::u16string& key)
{
    text = PairsWithout(TrimBlanks(key));
    return text;
}
