#include "app/gis/dbf_file.h"

#include "app/gis/dbf_read_hooks.h"
#include "app/gis/dbf_write_hooks.h"

#include "platform/core/code_page.h"
#include "platform/core/utf.h"

#include <shapefil.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace dbf_file_detail {

// dBASE keeps field names of at most 10 characters.
constexpr size_t kNameLength = 10;

DBFHandle Dbf(void* handle)
{
    return static_cast<DBFHandle>(handle);
}

std::string NativePath(const std::filesystem::path& path)
{
    return path.string();
}

std::u16string Ascii(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

// The shortest text that reads back as the value, in plain decimals from 1e-5 up to 1e15 as the
// general format writes them (a count of 100000 is not "1e+05"), in exponent form beyond.
std::u16string ShortestReal(double value)
{
    char buffer[64];
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return Ascii(std::string_view(buffer, result.ptr - buffer));
}

// The shortest text of a stored number, when the stored text gives it without a conversion: plain
// decimals without a leading zero that says nothing, at most 15 significant digits (every such text
// reads back to itself), from 1e-5 up to 1e15; zeros ending the decimals are dropped. Empty when the
// number needs reading and writing again.
std::string_view ShortestPlainText(std::string_view text)
{
    size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    const size_t integerStart = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    const size_t integerDigits = i - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0'))
        return {};
    const bool zeroInteger = text[integerStart] == '0';
    size_t significant = zeroInteger ? 0 : integerDigits;
    if (i == text.size())
        return significant <= 15 ? text : std::string_view();
    if (text[i] != '.')
        return {};
    const size_t point = i;
    size_t end = text.size();
    while (end > point + 1 && text[end - 1] == '0')
        --end;
    size_t leadingZeros = 0;
    for (size_t j = point + 1; j < end; ++j) {
        if (!std::isdigit(static_cast<unsigned char>(text[j])))
            return {};
        if (significant == 0 && text[j] == '0')
            ++leadingZeros;
        else
            ++significant;
    }
    if (significant > 15 || (zeroInteger && significant > 0 && leadingZeros >= 5))
        return {};
    return text.substr(0, end == point + 1 ? point : end);
}

// A stored number's value, blanks and a plus sign around it allowed; what the quick reader refuses
// (hexadecimal, a value out of range) is read as the C library reads it.
double StoredNumber(const char* text)
{
    const char* first = text + std::strspn(text, " ");
    if (*first == '+')
        ++first;
    const char* last = first + std::strlen(first);
    while (last > first && last[-1] == ' ')
        --last;
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc() && result.ptr == last)
        return value;
    return std::strtod(text, nullptr);
}

// At most `limit` bytes of the text; a UTF-8 text is cut before a character's first byte.
std::string Prefix(const std::string& text, size_t limit, bool utf8)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    while (utf8 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// A number typed with a decimal comma reads as well as one with a point; anything else is none.
bool ParseNumber(const std::u16string& text, double& value)
{
    std::string ascii = platform::Utf16ToAnsi(text);
    for (char& c : ascii)
        if (c == ',')
            c = '.';
    const size_t start = ascii.find_first_not_of(' ');
    const size_t end = ascii.find_last_not_of(' ');
    if (start == std::string::npos)
        return false;
    const char* first = ascii.data() + start;
    const char* last = ascii.data() + end + 1;
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last;
}

// Whether the number written with the field's decimals takes no more than its width and reads back
// as the same number: no decimal rounded away but the noise of a double's last digit.
bool NumberFits(double number, int width, int decimals)
{
    char text[512];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, number);
    return length > 0 && length <= width && static_cast<size_t>(length) < sizeof text &&
        std::abs(std::strtod(text, nullptr) - number) <= 1e-15 * std::abs(number);
}

} // namespace dbf_file_detail

using namespace dbf_file_detail;

cShpDbf::~cShpDbf()
{
    Close();
}

void RemoveReplacedFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    if (!std::filesystem::is_directory(path, ignored))
        std::filesystem::remove(path, ignored);
}

bool cShpDbf::Create(const std::filesystem::path& path, bool inUtf8)
{
    Close();
    RemoveReplacedFile(path);
    // Language driver 87 is Windows-1252, which peers read the texts by; UTF-8 has no language byte.
    // The code-page file beside says it to those that read only that.
    SAHooks hooks = BufferedWriteHooks();
    handle = DBFCreateLL(NativePath(path).c_str(), inUtf8 ? "LDID/0" : "LDID/87", &hooks);
    writing = handle != nullptr;
    utf8 = inUtf8;
    decoder = GisTextDecoder(utf8 ? "UTF-8" : "CP1252");
    nextRow = 0;
    takenNames.clear();
    std::ofstream codePage(std::filesystem::path(path).replace_extension(".cpg"), std::ios::binary | std::ios::trunc);
    return handle != nullptr && codePage << (utf8 ? "UTF-8" : "1252") && codePage.flush();
}

bool cShpDbf::Open(const std::filesystem::path& path)
{
    Close();
    SAHooks hooks = MappedReadHooks();
    handle = DBFOpenLL(NativePath(path).c_str(), "rb", &hooks);
    const char* codePage = handle ? DBFGetCodePage(Dbf(handle)) : nullptr;
    const std::string name = IconvNameOfShapeCodePage(codePage ? codePage : "");
    decoder = name.empty() ? GisTextDecoder() : GisTextDecoder(name);
    utf8 = decoder.IsUtf8();
    return handle != nullptr;
}

bool cShpDbf::Close()
{
    bool written = true;
    if (handle && writing) {
        // The header's row count goes out with the rows, and a write that failed is known before the
        // file is let go.
        DBFUpdateHeader(Dbf(handle));
        written = FlushBufferedWrites(Dbf(handle)->fp);
    }
    if (handle)
        DBFClose(Dbf(handle));
    handle = nullptr;
    writing = false;
    return written;
}

int cShpDbf::AddField(const std::u16string& name, int kind, int width, int decimals)
{
    if (!handle)
        return -1;
    DBFFieldType type = FTString;
    switch (kind) {
    case kText:
        decimals = 0;
        break;
    case kInteger:
        type = FTInteger;
        decimals = 0;
        break;
    case kReal:
        type = FTDouble;
        width = 10;
        decimals = 2;
        break;
    case kRealDecimals:
        // A real read from a file goes back with its own width and decimals.
        type = FTDouble;
        if (width < 1 || decimals < 0 || decimals >= width) {
            width = 10;
            decimals = 2;
        }
        break;
    default:
        return -1;
    }
    const std::string whole = EncodeGisText(name, utf8);
    std::string fieldName = Prefix(whole, kNameLength, utf8);
    for (int n = 1; takenNames.count(fieldName); ++n) {
        // GCC 12 at -O2 wrongly sees an overlapping copy in the inlined literal + string.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        const std::string suffix = "_" + std::to_string(n);
#pragma GCC diagnostic pop
        fieldName = Prefix(whole, kNameLength - suffix.size(), utf8) + suffix;
    }
    const int added = DBFAddField(Dbf(handle), fieldName.c_str(), type, width, decimals);
    if (added >= 0)
        takenNames.insert(fieldName);
    return added;
}

bool cShpDbf::WriteRow(const std::vector<std::u16string>& values, std::vector<int>* unfit)
{
    if (!handle)
        return false;
    DBFHandle dbf = Dbf(handle);
    bool written = true;
    for (int field = 0; field < GetFieldCount(); ++field) {
        const std::u16string value = field < static_cast<int>(values.size()) ? values[field] : std::u16string();
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf, field, nullptr, &width, &decimals);
        double number = 0;
        bool fits = true;
        if (value.empty()) {
            written &= DBFWriteNULLAttribute(dbf, nextRow, field) != 0;
        } else if (DBFGetNativeFieldType(dbf, field) == 'C') {
            const std::string text = EncodeGisText(value, utf8);
            fits = text.size() <= static_cast<size_t>(width);
            written &= (fits ? DBFWriteStringAttribute(dbf, nextRow, field, text.c_str())
                             : DBFWriteNULLAttribute(dbf, nextRow, field)) != 0;
        } else {
            // A text that is no number leaves the numeric field empty rather than a made-up 0.
            fits = ParseNumber(value, number) && NumberFits(number, width, decimals);
            written &= (fits ? DBFWriteDoubleAttribute(dbf, nextRow, field, number)
                             : DBFWriteNULLAttribute(dbf, nextRow, field)) != 0;
        }
        if (!fits && unfit)
            unfit->push_back(field);
    }
    ++nextRow;
    return written;
}

int cShpDbf::GetFieldCount() const
{
    return handle ? DBFGetFieldCount(Dbf(handle)) : 0;
}

int cShpDbf::GetRecordCount() const
{
    return handle ? DBFGetRecordCount(Dbf(handle)) : 0;
}

std::u16string cShpDbf::GetFieldName(int field) const
{
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    if (!handle || field < 0 || field >= GetFieldCount())
        return {};
    DBFGetFieldInfo(Dbf(handle), field, name, nullptr, nullptr);
    std::string text(name);
    text.erase(text.find_last_not_of(' ') + 1);
    return decoder.Decode(text);
}

int cShpDbf::GetFieldKind(int field) const
{
    if (!handle || field < 0 || field >= GetFieldCount())
        return kText;
    int decimals = 0;
    DBFGetFieldInfo(Dbf(handle), field, nullptr, nullptr, &decimals);
    const char type = DBFGetNativeFieldType(Dbf(handle), field);
    if (type != 'N' && type != 'F' && type != 'D')
        return kText;
    return decimals > 0 ? kRealDecimals : kInteger;
}

bool cShpDbf::IsRowDeleted(int row) const
{
    return handle && row >= 0 && row < GetRecordCount() && DBFIsRecordDeleted(Dbf(handle), row);
}

bool cShpDbf::IsDateField(int field) const
{
    return handle && field >= 0 && field < GetFieldCount() && DBFGetNativeFieldType(Dbf(handle), field) == 'D';
}

std::u16string cShpDbf::GetFieldSizeText(int field) const
{
    if (!handle || field < 0 || field >= GetFieldCount())
        return {};
    int width = 0;
    int decimals = 0;
    DBFGetFieldInfo(Dbf(handle), field, nullptr, &width, &decimals);
    std::u16string text = Ascii(std::to_string(width));
    if (GetFieldKind(field) == kRealDecimals)
        text += u"." + Ascii(std::to_string(decimals));
    return text;
}

std::u16string cShpDbf::ReadValueText(int row, int field) const
{
    std::u16string text;
    AppendValueText(row, field, text);
    return text;
}

bool cShpDbf::AppendValueText(int row, int field, std::u16string& out) const
{
    if (!handle || row < 0 || row >= GetRecordCount() || field < 0 || field >= GetFieldCount())
        return false;
    DBFHandle dbf = Dbf(handle);
    // The stored text is read once for numbers and texts, which tell none from it themselves.
    const char type = DBFGetNativeFieldType(dbf, field);
    const bool number = type == 'F' || type == 'N';
    if (!number && type != 'C' && DBFIsAttributeNULL(dbf, row, field))
        return false;
    const char* text = DBFReadStringAttribute(dbf, row, field);
    if (!text)
        return false;
    const size_t before = out.size();
    if (number) {
        const char* digits = text;
        while (*digits == ' ')
            ++digits;
        // Blank or starred is none.
        if (text[0] == '*' || *digits == '\0')
            return false;
        // Read as a real even without decimals: a wide integer field overflows 32 bits.
        const std::string_view plain = ShortestPlainText(digits);
        if (!plain.empty())
            out.append(plain.begin(), plain.end());
        else
            out += ShortestReal(StoredNumber(text));
    } else {
        // An empty text is none, and reads as none.
        decoder.Append(out, text);
    }
    return out.size() > before;
}

std::filesystem::path DbfPathBeside(const std::filesystem::path& shapePath)
{
    std::filesystem::path upper = shapePath;
    upper.replace_extension(".DBF");
    std::filesystem::path lower = shapePath;
    lower.replace_extension(".dbf");
    std::error_code ignored;
    if (!std::filesystem::exists(upper, ignored) && std::filesystem::exists(lower, ignored))
        return lower;
    return upper;
}
