#include "app/model/extra_data.h"

#include "app/model/text_fields.h"

#include "platform/core/number_text.h"

namespace extra_data_detail {

const std::u16string kPairSeparator(1, kXDataSeparator);
constexpr char16_t kEscape = u'\u0001';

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

std::u16string StoredAttributeValue(const std::u16string& text)
{
    using extra_data_detail::kEscape;
    std::u16string stored;
    stored.reserve(text.size());
    for (char16_t c : text) {
        if (c == kXDataSeparator || c == kEscape) {
            stored += kEscape;
            stored += c == kEscape ? u'0' : u'1';
        } else {
            stored += c;
        }
    }
    return stored;
}

std::u16string AttributeValueOfStored(const std::u16string& stored)
{
    using extra_data_detail::kEscape;
    std::u16string text;
    text.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == kEscape && i + 1 < stored.size() && (stored[i + 1] == u'0' || stored[i + 1] == u'1'))
            text += stored[++i] == u'0' ? kEscape : kXDataSeparator;
        else
            text += stored[i];
    }
    return text;
}
