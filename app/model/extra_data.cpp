/*
 * Keeps an entity's extra data as one text of key=value pairs, each closed by kXDataSeparator.
 * Look-ups and rewrites go through ForEachPair, which stops at the first empty pair, so anything
 * behind it is neither found nor carried into a rewritten text. Attribute values and list fields
 * are escaped on the way in, so that their characters cannot be taken for separators, and
 * AttributeValueOfStored undoes both forms.
 */
#include "app/model/extra_data.h"

#include "app/model/text_fields.h"

#include "platform/core/number_text.h"

namespace extra_data_detail {

// The pairs up to the first empty one, each handed to the visitor with its key (the text before its
// first "="), in one pass over the text; the visitor answers false to stop.
template <typename Visitor>
void ForEachPair(const std::u16string& text, Visitor visit)
{
    for (size_t start = 0;;) {
        const size_t end = text.find(kXDataSeparator, start);
        const std::u16string_view pair =
            std::u16string_view(text).substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        // A closing separator leaves an empty last piece, which ends the walk here. A pair without
        // "=" is its own key.
        if (pair.empty() || !visit(pair, pair.substr(0, pair.find(u'='))) || end == std::u16string::npos)
            return;
        start = end + 1;
    }
}

// The units a stored value cannot hold as they are, each kept as the escape and its place here: an
// attribute value's the first two, a list field's all four.
constexpr char16_t kEscapedUnits[] = {kAttributeEscape, kXDataSeparator, u'|', u'\\'};
// These count units from the front of kEscapedUnits. The place is written into stored texts, so
// reordering the array would make existing data decode to other characters.
constexpr size_t kAttributeSpecials = 2;
constexpr size_t kListFieldSpecials = 4;

// With four specials "a|b" becomes a, the escape, 2, b; with two it is copied unchanged.
void AppendEscaped(std::u16string& out, std::u16string_view text, size_t specials)
{
    size_t start = 0;
    for (size_t at; (at = text.find_first_of(kEscapedUnits, start, specials)) != text.npos; start = at + 1) {
        out.append(text.substr(start, at - start));
        out += kAttributeEscape;
        out += static_cast<char16_t>(u'0' + (std::u16string_view(kEscapedUnits, specials).find(text[at])));
    }
    out.append(text.substr(start));
}

} // namespace extra_data_detail

std::u16string NumberedXDataKey(int n)
{
    // GCC 12 at -O2 wrongly sees an overlapping copy in the inlined literal + string.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    return u"\u00FA" + platform::FormatInteger(n);
#pragma GCC diagnostic pop
}

// The first matching pair wins. Only the wanted key is trimmed; stored keys are compared as they
// stand.
std::u16string cXData::FindPair(const std::u16string& key) const
{
    const std::u16string wanted = TrimBlanks(key);
    std::u16string found;
    extra_data_detail::ForEachPair(text, [&](std::u16string_view pair, std::u16string_view pairKey) {
        if (pairKey != wanted)
            return true;
        found = pair;
        return false;
    });
    return found;
}

std::u16string cXData::GetValue(const std::u16string& key) const
{
    return GetField(FindPair(key), 2, u"=");
}

std::u16string cXData::GetWholeValue(const std::u16string& key) const
{
    return GetFieldsFrom(FindPair(key), 2, u"=");
}

std::vector<std::u16string> cXData::NumberedWholeValues(size_t count) const
{
    std::vector<std::u16string> values(count);
    std::vector<bool> found(count);
    extra_data_detail::ForEachPair(text, [&](std::u16string_view pair, std::u16string_view key) {
        // The key as NumberedXDataKey writes it: no sign, no leading zero.
        if (key.size() < 2 || key.size() > 10 || key[0] != u'\u00FA' || (key[1] == u'0' && key.size() > 2))
            return true;
        // At most nine digits get here, so the number cannot overflow.
        size_t number = 0;
        for (const char16_t c : key.substr(1)) {
            if (c < u'0' || c > u'9')
                return true;
            number = number * 10 + static_cast<size_t>(c - u'0');
        }
        // The flag lets the first pair win, as in FindPair, even when its value is empty and looks
        // like no value at all.
        if (number < count && !found[number]) {
            found[number] = true;
            if (key.size() < pair.size())
                values[number] = pair.substr(key.size() + 1);
        }
        return true;
    });
    return values;
}

// Drops every pair with the key, duplicates included, and closes each kept one with a separator,
// so a new pair can be appended directly. The key must already be trimmed.
std::u16string cXData::PairsWithout(const std::u16string& key) const
{
    std::u16string result;
    extra_data_detail::ForEachPair(text, [&](std::u16string_view pair, std::u16string_view pairKey) {
        if (pairKey != key) {
            result += pair;
            result += kXDataSeparator;
        }
        return true;
    });
    return result;
}

std::u16string cXData::SetValue(const std::u16string& key, const std::u16string& value)
{
    const std::u16string trimmed = TrimBlanks(key);
    text = PairsWithout(trimmed);
    AddNewValue(trimmed, value);
    return text;
}

// Does not look for the key: if it is already there, the older pair is still the one found. The
// text must be empty or end in a separator, and the value must not contain one.
void cXData::AddNewValue(const std::u16string& key, const std::u16string& value)
{
    text.append(key).append(1, u'=').append(value).append(1, kXDataSeparator);
}

void cXData::AddNewAttributeValue(const std::u16string& key, std::u16string_view value)
{
    text.append(key).append(1, u'=');
    AppendStoredAttributeValue(text, value);
    text.append(1, kXDataSeparator);
}

std::u16string cXData::RemoveKey(const std::u16string& key)
{
    text = PairsWithout(TrimBlanks(key));
    return text;
}

std::u16string StoredAttributeValue(std::u16string text)
{
    using namespace extra_data_detail;
    // Most values hold neither: they are kept as they are, without a copy.
    if (text.find_first_of(kEscapedUnits, 0, kAttributeSpecials) == std::u16string::npos)
        return text;
    std::u16string stored;
    AppendEscaped(stored, text, kAttributeSpecials);
    return stored;
}

void AppendStoredAttributeValue(std::u16string& out, std::u16string_view text)
{
    extra_data_detail::AppendEscaped(out, text, extra_data_detail::kAttributeSpecials);
}

void AppendStoredListField(std::u16string& out, std::u16string_view text)
{
    extra_data_detail::AppendEscaped(out, text, extra_data_detail::kListFieldSpecials);
}

// Empty pieces are kept: "a||b" split at "|" gives three, and an empty list gives one. The pieces
// are views, so the list's text must outlive them. Split before decoding, or an escaped separator
// would cut a field.
std::vector<std::u16string_view> ListPieces(std::u16string_view list, char16_t separator)
{
    std::vector<std::u16string_view> pieces;
    size_t start = 0;
    for (size_t end; (end = list.find(separator, start)) != std::u16string_view::npos; start = end + 1)
        pieces.push_back(list.substr(start, end - start));
    pieces.push_back(list.substr(start));
    return pieces;
}

std::u16string AttributeValueOfStored(std::u16string_view stored)
{
    using namespace extra_data_detail;
    std::u16string text;
    text.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        // A unit below "0" wraps to a huge place and fails the range test. An escape that is last,
        // or has no valid place after it, is kept as an ordinary character.
        const size_t place = i + 1 < stored.size() ? size_t(stored[i + 1] - u'0') : std::size(kEscapedUnits);
        if (stored[i] == kAttributeEscape && place < std::size(kEscapedUnits)) {
            text += kEscapedUnits[place];
            ++i;
        } else {
            text += stored[i];
        }
    }
    return text;
}

// Unlike the escapes this cannot be undone, and two names can become one: "a|b" and "a=b" both
// give "a_b".
std::u16string StorableColumnName(std::u16string name)
{
    for (char16_t& c : name)
        if (c == u'\\' || c == u'|' || c == u'=' || c == kXDataSeparator || c < u' ')
            c = u'_';
    return name;
}

void MakeColumnNameStorable(std::u16string& name, std::u16string& note)
{
    std::u16string kept = StorableColumnName(name);
    if (kept == name)
        return;
    // Built before name is overwritten, as it quotes the old one. Renaming "A|B" and then "C=D"
    // adds up to "Colonnes renommées : A|B en A_B, C=D en C_D".
    note += (note.empty() ? u"Colonnes renommées : " : u", ") + name + u" en " + kept;
    name = std::move(kept);
}
