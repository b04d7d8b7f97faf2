#pragma once
// The program's own data on entities and table records: one free text of key=value pairs, each
// followed by U+00FF. Keys compare exactly after the searched key is trimmed; reading stops at the
// first empty pair; a value runs from the first "=" to the second.
#include <string>
#include <string_view>
#include <vector>

inline constexpr char16_t kXDataSeparator = u'\u00FF';
// A numbered key: U+00FA followed by the decimal number.
std::u16string NumberedXDataKey(int n);
// An attribute value as its pair keeps it: U+00FF would end the pair early, so it is stored as
// U+0001 "1", and U+0001 itself as U+0001 "0", which no earlier value holds. And back.
inline constexpr char16_t kAttributeEscape = u'\u0001';
std::u16string StoredAttributeValue(std::u16string text);
void AppendStoredAttributeValue(std::u16string& out, std::u16string_view text);
std::u16string AttributeValueOfStored(std::u16string_view stored);
// A field of a list kept in one value ("a|b\\c|d\\"): the same, with "|" as U+0001 "2" and "\\" as
// U+0001 "3"; read back by AttributeValueOfStored.
void AppendStoredListField(std::u16string& out, std::u16string_view text);
// The pieces of a list kept in one value between its separators, read in place: views into the list,
// which must outlive them. A list without a separator is one piece, the empty list one empty piece.
std::vector<std::u16string_view> ListPieces(std::u16string_view list, char16_t separator);
// A column name as a layer's table description can keep it: the separators of the description
// ("\\", "|") and of the extra data that holds it ("=", U+00FF) and control characters become "_".
std::u16string StorableColumnName(std::u16string name);
// An imported column's name made storable; a name that changes is added to the note that tells the
// user ("Colonnes renommées : a=b en a_b, c|d en c_d").
void MakeColumnNameStorable(std::u16string& name, std::u16string& note);

class cXData {
public:
    cXData() = default;
    explicit cXData(std::u16string data) : text(std::move(data)) {}

    // The empty text when no pair has the key.
    std::u16string GetValue(const std::u16string& key) const;
    // The whole text after the pair's first "=", for values that may hold "=" themselves (a web
    // address with its query).
    std::u16string GetWholeValue(const std::u16string& key) const;
    // The whole values of the numbered keys 0 to count - 1, each as GetWholeValue reads it, in one
    // walk over the text: a row of many values is not looked through once per value.
    std::vector<std::u16string> NumberedWholeValues(size_t count) const;
    // Every pair of the key goes; one pair of it is appended. Answers the new text.
    std::u16string SetValue(const std::u16string& key, const std::u16string& value);
    // One pair of a key the text does not hold yet is appended to a text that is empty or ends with
    // its separator, without looking through the others (a row's values written to a new entity).
    void AddNewValue(const std::u16string& key, const std::u16string& value);
    // The same with an attribute value, kept as StoredAttributeValue keeps it.
    void AddNewAttributeValue(const std::u16string& key, std::u16string_view value);
    // Every pair of the key goes. Answers the new text.
    std::u16string RemoveKey(const std::u16string& key);

    std::u16string text;

private:
    // The first pair of the trimmed key, empty when none.
    std::u16string FindPair(const std::u16string& key) const;
    // The pairs up to the first empty one, leaving out those of the key.
    std::u16string PairsWithout(const std::u16string& key) const;
};
