/*
 * Turns a language table into its binary form and back, in memory, with thin wrappers that do the
 * same for the current table and a file on disk. Writing checks every entry first, then emits
 * signature, name, records and end marker in one pass. Reading takes the same parts in the same
 * order through a cursor that reports running out of bytes as an empty optional, which each step
 * turns into a false result. The limits checked on both sides keep written files readable.
 */
#include "foundation/lang_file.h"

#include "foundation/engine_folders.h"
#include "foundation/lang_tables.h"
#include "foundation/path_text.h"
#include "platform/core/number_text.h"
#include "platform/core/utf.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>

namespace kx {

namespace lang_file_detail {
constexpr std::u16string_view kSignatureLetters = u"KXLNG";
constexpr size_t kSignatureUnits = 8;
// Stands where a record's key length would. It lies far above kMaxLangKeyLength, so no accepted
// key length can be mistaken for it.
constexpr uint16_t kEndMarker = 31333;

void PutUnit(std::string& bytes, uint16_t unit)
{
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
}

void PutCountedText(std::string& bytes, std::u16string_view text)
{
    // The cast loses nothing for the present callers: a table name has at most 31 units, and
    // WriteLangFile has already bounded keys and texts.
    PutUnit(bytes, static_cast<uint16_t>(text.size()));
    for (char16_t unit : text)
        PutUnit(bytes, unit);
}

std::u16string SignatureOf(int32_t languageNumber)
{
    std::string digits = std::to_string(languageNumber);
    // GCC 12 at -O2 wrongly sees an overlapping copy in the inlined insert of a literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    if (digits.size() < 2)
        digits.insert(0, "0");
#pragma GCC diagnostic pop
    std::u16string signature(kSignatureLetters);
    signature.append(digits.begin(), digits.end());
    // Pads or cuts to exactly eight units: 7 gives KXLNG07 and one zero unit, 123 fills all eight.
    signature.resize(kSignatureUnits, u'\0');
    return signature;
}

// Little-endian 16-bit units from the file's bytes; every read fails once the bytes run out.
class UnitReader {
public:
    explicit UnitReader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<uint16_t> Unit()
    {
        if (bytes_.size() - position_ < 2)
            return std::nullopt;
        // Through unsigned char, since a negative plain char would spread its sign bits over the
        // other byte. The bytes 0x65 0x7A give 0x7A65, which is 31333.
        auto low = static_cast<unsigned char>(bytes_[position_]);
        auto high = static_cast<unsigned char>(bytes_[position_ + 1]);
        position_ += 2;
        return static_cast<uint16_t>(low | high << 8);
    }

    std::optional<std::u16string> Units(size_t count)
    {
        // Checking the whole count first means no string is allocated for a length the file cannot
        // back, and the unchecked dereference below always finds a unit. A count of 0 succeeds
        // with an empty string.
        if ((bytes_.size() - position_) / 2 < count)
            return std::nullopt;
        std::u16string text(count, u'\0');
        for (char16_t& unit : text)
            unit = *Unit();
        return text;
    }

private:
    // A view only: the caller's bytes must outlive the reader.
    std::string_view bytes_;
    size_t position_ = 0;
};

std::u16string ResolvePath(std::u16string_view path)
{
    return JoinFolderAndName(GetEngineFolders().languages, path);
}
} // namespace lang_file_detail

bool WriteLangFile(const CVyLangTable& table, bool keysOnly, std::string& bytes)
{
    using namespace lang_file_detail;
    bytes.clear();
    // A key or text beyond the reader's limits would make the whole file unreadable.
    for (const CVyLangStr* entry = table.FirstEntry(); entry; entry = entry->NextEntry())
        if (entry->Key().size() > kMaxLangKeyLength || (!keysOnly && entry->Text().size() > kMaxLangTextLength))
            return false;
    for (char16_t unit : SignatureOf(table.languageNumber))
        PutUnit(bytes, unit);
    PutCountedText(bytes, table.Name());
    for (const CVyLangStr* entry = table.FirstEntry(); entry; entry = entry->NextEntry()) {
        PutCountedText(bytes, entry->Key());
        PutCountedText(bytes, keysOnly ? std::u16string_view() : std::u16string_view(entry->Text()));
    }
    PutUnit(bytes, kEndMarker);
    return true;
}

bool ReadLangFile(CVyLangTable& table, bool replace, std::string_view bytes)
{
    using namespace lang_file_detail;
    UnitReader reader(bytes);
    std::optional<std::u16string> signature = reader.Units(kSignatureUnits);
    if (!signature || !signature->starts_with(kSignatureLetters))
        return false;
    std::u16string_view digits = std::u16string_view(*signature).substr(kSignatureLetters.size());
    // With a three-digit number there is no zero unit; find then gives npos and substr keeps all
    // three digits.
    table.languageNumber = platform::ParseInt(digits.substr(0, digits.find(u'\0')));

    std::optional<uint16_t> nameLength = reader.Unit();
    std::optional<std::u16string> name = nameLength ? reader.Units(*nameLength) : std::nullopt;
    if (!name)
        return false;
    // The reader has consumed the full stored name even if SetName shortens it, so the records
    // still start at the right unit.
    table.SetName(*name);
    if (replace)
        table.entries.Clear();
    // Update mode looks each record's key up among the table's entries, the first of a key as
    // FindLangString finds it: indexed once, not walked once per record (a language file holds every
    // tag, read at each start).
    std::unordered_map<std::u16string_view, CVyLangStr*> entries;
    // The map's keys are views into the entries' own key strings. They stay valid because the loop
    // below changes only texts in this mode and neither adds nor removes entries.
    if (!replace)
        for (CVyLangStr* entry = table.FirstEntry(); entry; entry = entry->NextEntry())
            entries.emplace(entry->Key(), entry);

    for (;;) {
        std::optional<uint16_t> keyLength = reader.Unit();
        if (!keyLength)
            return false;
        // Must come before the length check, which would reject the marker as an over-long key.
        if (*keyLength == kEndMarker)
            return true;
        if (*keyLength > kMaxLangKeyLength)
            return false;
        std::optional<std::u16string> key = reader.Units(*keyLength);
        std::optional<uint16_t> textLength = key ? reader.Unit() : std::nullopt;
        if (!textLength || *textLength > kMaxLangTextLength)
            return false;
        std::optional<std::u16string> text = reader.Units(*textLength);
        if (!text)
            return false;
        // Repeated keys differ by mode: replacing appends both records, and lookups then find the
        // first; updating overwrites the same entry, so the last one wins. A key unknown to the
        // table is read and dropped when updating.
        if (replace) {
            table.Append(*key, *text);
        } else if (const auto entry = entries.find(*key); entry != entries.end()) {
            entry->second->SetText(*text);
        }
    }
}

bool LoadLangFile(std::u16string_view path, bool replace)
{
    std::ifstream file(platform::Utf16ToUtf8(lang_file_detail::ResolvePath(path)), std::ios::binary);
    if (!file)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return !file.bad() && ReadLangFile(CurrentLangTable(), replace, bytes);
}

bool SaveLangFile(std::u16string_view path, bool keysOnly)
{
    std::string bytes;
    if (!WriteLangFile(CurrentLangTable(), keysOnly, bytes))
        return false;
    std::ofstream file(platform::Utf16ToUtf8(lang_file_detail::ResolvePath(path)), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the state is tested only afterwards. A failed
    // open also ends here as false, since it leaves the fail bit set.
    file.close();
    return !file.fail();
}

} // namespace kx
