/*
 * Turns the take-off's grouping options and the rows' KML styles into keys of INI sections, and
 * back. Writing gathers a section's values in a SectionWriter, which hands them to the document in
 * one call; reading goes through a SectionReader, which looks the section up once and answers a
 * default for a key it cannot read. Section names and texts pass through one escape, so a name has
 * to be escaped for a lookup just as it was for the write. The KmlStyleFile writers change a copy
 * of the document and pass it to the file only when the values were accepted.
 */
#include "app/kml/kml_style_file.h"

#include "app/kml/kml_number.h"
#include "platform/core/code_page.h"
#include "platform/core/number_text.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace kml_style_file_detail {

// Escape, then the UTF-16 unit in four hexadecimal digits. No key of a keyboard types it.
constexpr char16_t kKniEscape = u'\x1B';
constexpr char16_t kGeneral[] = u"GENERAL";

// True for a line break, which would end the INI line early, for the escape itself, and for a unit
// that does not come back the same from the ANSI code page. Without the test for the escape, one
// in the text followed by four hexadecimal digits would be read back as a single unit.
bool NeedsEscape(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == kKniEscape ||
        platform::AnsiByteToUtf16(static_cast<unsigned char>(platform::Utf16UnitToAnsi(c))) != c;
}

// Appends to what `out` already holds, so that SectionWriter can collect all its values in one
// string. A line feed, for example, becomes the escape followed by 000A.
void AppendKniEscaped(std::u16string& out, std::u16string_view text)
{
    out.reserve(out.size() + text.size());
    for (char16_t c : text) {
        if (!NeedsEscape(c)) {
            out += c;
            continue;
        }
        // A 16-bit unit printed with %04X has exactly four digits; the buffer also holds the
        // terminating zero, which is not appended.
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c));
        out += kKniEscape;
        out.append(digits, digits + 4);
    }
}

// Takes upper-case digits only, as %04X writes them; a lower-case one answers -1, and the escape
// before it then stays plain text.
int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The unit written at `at` after an escape, or -1 when the four digits are not there.
int EscapedUnit(std::u16string_view text, size_t at)
{
    // An escape at the very end of the text gives `at` equal to the size, so this test has to come
    // before any digit is read.
    if (at + 4 > text.size())
        return -1;
    int unit = 0;
    for (size_t i = at; i < at + 4; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            return -1;
        // The digits 00E9 give 0, 0, 14 and then 14 * 16 + 9 = 233. Four digits reach 65535 at
        // most, which fits one UTF-16 unit.
        unit = unit * 16 + digit;
    }
    return unit;
}

// The section's values gathered, then set in the text at once.
class SectionWriter {
public:
    // Room for a row's keys and values of usual length, taken once.
    explicit SectionWriter(const std::u16string& name) : name_(KniEscaped(name))
    {
        values_.reserve(256);
        ends_.reserve(24);
    }

    void Text(const char16_t* key, const std::u16string& value)
    {
        AppendKniEscaped(values_, value);
        Ended(key);
    }
    void Integer(const char16_t* key, int value)
    {
        values_ += platform::FormatInteger(value);
        Ended(key);
    }
    void Flag(const char16_t* key, bool value) { Integer(key, value ? 1 : 0); }
    void Float(const char16_t* key, double value)
    {
        values_ += GeneralFloatText(value);
        Ended(key);
    }
    bool WriteInto(platform::IniDocument& text) const
    {
        // The values are cut apart only here, because views taken earlier would dangle when
        // values_ grows. The values "1" and "Road" leave the ends 1 and 5, so the slices are units
        // 0 to 1 and 1 to 5; an empty value repeats the end before it and gives an empty slice.
        std::vector<platform::IniDocument::Entry> entries;
        entries.reserve(ends_.size());
        size_t start = 0;
        for (const auto& [key, end] : ends_) {
            entries.push_back({key, std::u16string_view(values_).substr(start, end - start)});
            start = end;
        }
        return text.Set(name_, entries);
    }

private:
    // Has to follow the appending of the value, since the end is the length reached. The key is
    // kept as a pointer, so it must outlive the writer; the callers here pass literals.
    void Ended(const char16_t* key) { ends_.emplace_back(key, values_.size()); }

    std::u16string name_;
    std::u16string values_;                                // every value, one after the other
    std::vector<std::pair<const char16_t*, size_t>> ends_; // each key and where its value ends
};

// The section's values read from the text, the section found once.
class SectionReader {
public:
    // Keeps a reference to the document, which must outlive the reader.
    SectionReader(const platform::IniDocument& text, const std::u16string& name)
        : text_(text),
          section_(text.FindSection(KniEscaped(name)))
    {
    }

    std::u16string Text(const char16_t* key, const std::u16string& defaultValue) const
    {
        const auto value = Find(key);
        return value ? KniUnescaped(*value) : defaultValue;
    }
    int Integer(const char16_t* key, int defaultValue) const
    {
        const auto value = Find(key);
        const auto number = value ? platform::ParseIniInteger(*value) : std::nullopt;
        return number ? *number : defaultValue;
    }
    // Any integer other than 0 reads as true, not just the 1 that Flag of the writer stores.
    bool Flag(const char16_t* key, bool defaultValue) const { return Integer(key, defaultValue ? 1 : 0) != 0; }
    double Float(const char16_t* key, double defaultValue) const
    {
        double value = defaultValue;
        const auto text = Find(key);
        // On failure the default itself is answered, so the result does not depend on what a
        // failed parse left in `value`.
        return text && ReadFloatText(*text, value) ? value : defaultValue;
    }

private:
    std::optional<std::u16string_view> Find(const char16_t* key) const
    {
        // Without the section no key is found, so every read falls back to its default.
        return section_ ? text_.Value(*section_, key) : std::nullopt;
    }

    const platform::IniDocument& text_;
    std::optional<platform::IniDocument::Section> section_;
};

} // namespace kml_style_file_detail

using namespace kml_style_file_detail;

std::u16string KniEscaped(std::u16string_view text)
{
    std::u16string escaped;
    AppendKniEscaped(escaped, text);
    return escaped;
}

// Undoes AppendKniEscaped. An escape without four valid digits after it is copied as it stands,
// and the scan goes on with the next unit.
std::u16string KniUnescaped(std::u16string_view text)
{
    std::u16string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const int unit = text[i] == kKniEscape ? EscapedUnit(text, i + 1) : -1;
        if (unit < 0) {
            plain += text[i];
            continue;
        }
        plain += static_cast<char16_t>(unit);
        // Skips the digits; the loop's own step passes the escape. With the escape at 3, the next
        // unit looked at is 8.
        i += 4;
    }
    return plain;
}

KmlGrouping ReadKmlGrouping(const platform::IniDocument& text)
{
    const SectionReader general(text, kGeneral);
    // The values are positional and must keep the order of KmlGrouping's fields; the defaults
    // equal the initial values there.
    return {general.Flag(u"TLINE", true), general.Flag(u"EPAIS", false), general.Flag(u"COLOR", false)};
}

bool WriteKmlGrouping(platform::IniDocument& text, const KmlGrouping& grouping)
{
    SectionWriter general(kGeneral);
    general.Flag(u"TLINE", grouping.byLineType);
    general.Flag(u"EPAIS", grouping.byWidth);
    general.Flag(u"COLOR", grouping.byColour);
    return general.WriteInto(text);
}

// The keys must match those of WriteKmlRowStyle. LAYER is written there but not read here.
void ReadKmlRowStyle(const platform::IniDocument& text, const std::u16string& kindCode, const std::u16string& layerName,
                     KmlRowStyle& style)
{
    const SectionReader row(text, kindCode);
    style.transfer = row.Flag(u"OK", false);
    style.labelCellText = row.Text(u"LIB", u"");
    style.lineColour = row.Integer(u"COUL", 0);
    style.fillColour = row.Integer(u"BCOUL", 0);
    style.lineWidth = row.Float(u"EPAIS", 1);
    style.fillOpacity = row.Integer(u"TRANS", 0);
    style.icon = row.Text(u"ICONE", u"");
    style.visible = row.Integer(u"VISIBLE", 1);
    style.nearbyAttributes = row.Flag(u"PROCHE", false);
    style.attributeBlock = row.Text(u"ATTBLOC", u"");
    style.attributeList = row.Text(u"ATTPROCHE", u"");
    style.nearbyLabel = row.Flag(u"LIBPROCHE", false);
    style.labelBlock = row.Text(u"LIBBLOCPROCHE", u"");
    style.labelAttribute = row.Text(u"LIBATTPROCHE", u"");
    style.mode3D = row.Flag(u"3D", false);
    style.extendToGround = row.Flag(u"SOL", false);
    style.folderName = row.Text(u"NOM", layerName);
    style.fixedLabel = row.Text(u"LIBFIXE", style.fixedLabel);
    style.relativeHeight = row.Float(u"RELATIF", 0);
    style.addPointZ = row.Flag(u"MODEPLUS", false);
    style.colouring = row.Text(u"COLORIER", style.colouring);
}

bool WriteKmlRowStyle(platform::IniDocument& text, const std::u16string& kindCode, const std::u16string& layerName,
                      const KmlRowStyle& style)
{
    SectionWriter row(kindCode);
    row.Flag(u"OK", style.transfer);
    row.Text(u"LAYER", layerName);
    row.Text(u"LIB", style.labelCellText);
    row.Integer(u"COUL", style.lineColour);
    row.Integer(u"BCOUL", style.fillColour);
    row.Float(u"EPAIS", style.lineWidth);
    row.Integer(u"TRANS", style.fillOpacity);
    row.Text(u"ICONE", style.icon);
    row.Integer(u"VISIBLE", style.visible);
    row.Flag(u"PROCHE", style.nearbyAttributes);
    row.Text(u"ATTBLOC", style.attributeBlock);
    row.Text(u"ATTPROCHE", style.attributeList);
    row.Flag(u"LIBPROCHE", style.nearbyLabel);
    row.Text(u"LIBBLOCPROCHE", style.labelBlock);
    row.Text(u"LIBATTPROCHE", style.labelAttribute);
    row.Flag(u"3D", style.mode3D);
    row.Flag(u"SOL", style.extendToGround);
    row.Text(u"NOM", style.folderName);
    row.Text(u"LIBFIXE", style.fixedLabel);
    row.Float(u"RELATIF", style.relativeHeight);
    row.Flag(u"MODEPLUS", style.addPointZ);
    row.Text(u"COLORIER", style.colouring);
    return row.WriteInto(text);
}

bool KmlStyleFile::HasSection(const std::u16string& name) const
{
    return file_.Document().FindSection(KniEscaped(name)).has_value();
}

// Many values changed in a copy of the file's text cost one write.
bool KmlStyleFile::WriteGrouping(const KmlGrouping& grouping)
{
    platform::IniDocument changed = file_.Document();
    return WriteKmlGrouping(changed, grouping) && file_.Write(changed);
}

bool KmlStyleFile::WriteRowStyle(const std::u16string& kindCode, const std::u16string& layerName,
                                 const KmlRowStyle& style)
{
    // Each call writes the file once. To change several rows with a single write, apply
    // WriteKmlRowStyle to one copy of the document repeatedly.
    platform::IniDocument changed = file_.Document();
    return WriteKmlRowStyle(changed, kindCode, layerName, style) && file_.Write(changed);
}
