/*
 * Maps the character set names that GIS files declare to iconv names and decodes bytes of such a
 * set to UTF-16. A declared name goes through one of the two name functions, and the result is
 * meant for the decoder's constructor, which settles the mode once. Append then merely switches on
 * that mode. An iconv handle stays open just for sets with lead bytes, where a lock guards its
 * state between calls. The functions at the end test and encode whole texts and need no decoder.
 */
#include "app/gis/text_encoding.h"

#include "platform/core/code_page.h"
#include "platform/core/utf.h"

#include <iconv.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace text_encoding_detail {

// iconv_open's answer for a set it does not know.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Drops white space besides raising the case, so "ansi 1250" and "ANSI1250" compare equal. The
// casts matter: the C character functions are undefined for a negative char.
std::string Upper(std::string_view text)
{
    std::string upper;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The Windows or DOS code page a dBASE language byte stands for; 0 for none known.
int CodePageOfLanguageByte(int ldid)
{
    struct Entry {
        int ldid;
        int codePage;
    };
    static constexpr Entry kEntries[] = {
        {1, 437},    {2, 850},    {3, 1252},   {8, 865},    {9, 437},    {10, 850},   {11, 437},   {13, 437},
        {14, 850},   {15, 437},   {16, 850},   {17, 437},   {18, 850},   {19, 932},   {20, 850},   {21, 437},
        {22, 850},   {23, 865},   {24, 437},   {25, 437},   {26, 850},   {27, 437},   {28, 863},   {29, 850},
        {31, 852},   {34, 852},   {35, 852},   {36, 860},   {37, 850},   {38, 866},   {55, 850},   {64, 852},
        {77, 936},   {78, 949},   {79, 950},   {80, 874},   {87, 1252},  {88, 1252},  {89, 1252},  {100, 852},
        {101, 866},  {102, 865},  {103, 861},  {106, 737},  {107, 857},  {108, 863},  {120, 950},  {121, 949},
        {122, 936},  {123, 932},  {124, 874},  {134, 737},  {135, 852},  {136, 857},  {200, 1250}, {201, 1251},
        {202, 1254}, {203, 1253}, {204, 1257},
    };
    for (const Entry& entry : kEntries)
        if (entry.ldid == ldid)
            return entry.codePage;
    // Byte 0 is not in the table, so it ends here like an unknown one.
    return 0;
}

// An empty text does not count as digits, which keeps a bare "ANSI" from turning into "CP" without
// a number.
bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Reads the leading digits and stops at the first other character; without digits, or past the
// range of int, the answer stays 0.
int NumberOf(std::string_view digits)
{
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace text_encoding_detail

using namespace text_encoding_detail;

struct GisTextDecoder::Converter {
    iconv_t handle = kNoConverter;
    // One converter's state serves every call.
    std::mutex busy;
};

GisTextDecoder::GisTextDecoder() = default;
// Converter does not close its handle itself, so whoever drops one closes the handle first, here
// and in the move assignment.
GisTextDecoder::~GisTextDecoder()
{
    if (converter && converter->handle != kNoConverter)
        iconv_close(converter->handle);
}
// The move empties the source's pointers, so its destructor closes nothing. The source keeps its
// mode, though: one that had a table or converter must not decode again until it is assigned anew.
GisTextDecoder::GisTextDecoder(GisTextDecoder&&) noexcept = default;
GisTextDecoder& GisTextDecoder::operator=(GisTextDecoder&& other) noexcept
{
    // Without this test a self-assignment would close the handle and then go on using it.
    if (this != &other) {
        if (converter && converter->handle != kNoConverter)
            iconv_close(converter->handle);
        mode = other.mode;
        known = other.known;
        table = std::move(other.table);
        converter = std::move(other.converter);
    }
    return *this;
}

GisTextDecoder::GisTextDecoder(const std::string& iconvName)
{
    const std::string upper = Upper(iconvName);
    // The member defaults already mean Windows-1252 and a known set.
    if (upper == "CP1252" || upper == "WINDOWS-1252")
        return;
    if (upper == "UTF-8" || upper == "UTF8") {
        mode = Mode::kUtf8;
        return;
    }
    // Naming the byte order keeps iconv from writing a byte order mark ahead of the text.
    const iconv_t handle = iconv_open("UTF-16LE", iconvName.c_str());
    if (handle == kNoConverter) {
        // The mode stays kAnsi, so the decoder remains usable although the set is unknown.
        known = false;
        return;
    }
    // A set whose every byte stands alone decodes through a table; one with lead bytes through iconv.
    auto units = std::make_unique<char16_t[]>(256);
    bool singleByte = true;
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        char16_t unit[2] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(unit);
        size_t inLeft = 1, outLeft = sizeof unit;
        // Returns the converter to its initial state, so that no byte is judged by what the one
        // before it left behind.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        const size_t done = iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft);
        // EINVAL is iconv's answer for an incomplete sequence: this byte is a lead byte waiting
        // for more, as 0x81 is in CP932, and one table entry per byte cannot express the set.
        if (done == static_cast<size_t>(-1) && errno == EINVAL) {
            singleByte = false;
            break;
        }
        // Just one unit may come out: of the 4 bytes of room, 2 must be left. A failed byte, or
        // one giving no unit or two, becomes the replacement character.
        units[byte] = done == static_cast<size_t>(-1) || outLeft != sizeof unit - 2 ? u'\uFFFD' : unit[0];
    }
    if (singleByte) {
        iconv_close(handle);
        mode = Mode::kTable;
        table = std::move(units);
        return;
    }
    // The handle that served the trial is kept open and now belongs to the converter.
    mode = Mode::kIconv;
    converter = std::make_unique<Converter>();
    converter->handle = handle;
}

void GisTextDecoder::Append(std::u16string& out, std::string_view bytes) const
{
    switch (mode) {
    case Mode::kAnsi:
        platform::AppendAnsiAsUtf16(out, bytes);
        return;
    case Mode::kUtf8:
        out += platform::Utf8ToUtf16(bytes);
        return;
    case Mode::kTable:
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        for (char c : bytes)
            out += table[static_cast<unsigned char>(c)];
        return;
    case Mode::kIconv:
        break;
    }
    // Append is const, yet the conversion changes the handle's state, so calls from several
    // threads take turns.
    const std::lock_guard lock(converter->busy);
    iconv(converter->handle, nullptr, nullptr, nullptr, nullptr);
    std::string input(bytes);
    char* inPtr = input.data();
    size_t inLeft = input.size();
    // One unit per byte is the usual need, and the extra one lets a surrogate pair fit even for a
    // single byte. If the room still runs out, E2BIG sends the loop round again with the rest of
    // the input.
    std::u16string units(input.size() + 1, u'\0');
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(units.data());
        size_t outLeft = units.size() * sizeof(char16_t);
        const size_t done = iconv(converter->handle, &inPtr, &inLeft, &outPtr, &outLeft);
        // Runs before the error is looked at, because iconv may have converted good bytes ahead of
        // the bad one.
        out.append(units.data(), (units.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t));
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            // A byte the set does not define stands as the replacement character.
            out += u'\uFFFD';
            // Skipping a single byte lets decoding resume at the next. A sequence cut off at the
            // end of the input also comes here, giving one replacement character for each byte
            // skipped.
            ++inPtr;
            --inLeft;
            iconv(converter->handle, nullptr, nullptr, nullptr, nullptr);
        }
    }
}

std::u16string GisTextDecoder::Decode(std::string_view bytes) const
{
    std::u16string text;
    Append(text, bytes);
    return text;
}

std::string IconvNameOfShapeCodePage(std::string_view codePage)
{
    std::string upper = Upper(codePage);
    if (upper.rfind("LDID/", 0) == 0) {
        // "LDID/87" leaves "87", which the table turns into 1252 and so "CP1252".
        const int windows = CodePageOfLanguageByte(NumberOf(upper.substr(5)));
        return windows ? "CP" + std::to_string(windows) : std::string();
    }
    if (upper.empty())
        return {};
    // Has to precede the digits test, which would make "CP65001" of "65001".
    if (upper == "UTF-8" || upper == "UTF8" || upper == "65001")
        return "UTF-8";
    // "ANSI 1250" has become "ANSI1250" by now; without the prefix it goes on as "1250" and ends
    // as "CP1250".
    if (upper.rfind("ANSI", 0) == 0)
        upper.erase(0, 4);
    if (AllDigits(upper)) {
        // "88591" style names of the ISO sets, else a Windows or DOS code page.
        if (upper.size() == 5 && upper.rfind("8859", 0) == 0)
            return "ISO-8859-" + upper.substr(4);
        // The two-digit parts: "885915" gives "ISO-8859-15".
        if (upper.size() == 6 && upper.rfind("8859", 0) == 0)
            return "ISO-8859-" + upper.substr(4);
        return "CP" + upper;
    }
    // Handed on as written, not in the raised form; whether iconv knows it shows when a decoder is
    // made.
    return std::string(codePage);
}

std::string IconvNameOfMifCharset(std::string_view charset)
{
    struct Entry {
        const char* charset;
        const char* iconv;
    };
    // The keys must be in capitals and free of blanks, since they are compared with what Upper
    // returns.
    static constexpr Entry kEntries[] = {
        {"WINDOWSLATIN1", "CP1252"},  {"WINDOWSLATIN2", "CP1250"},   {"WINDOWSCYRILLIC", "CP1251"},
        {"WINDOWSGREEK", "CP1253"},   {"WINDOWSTURKISH", "CP1254"},  {"WINDOWSHEBREW", "CP1255"},
        {"WINDOWSARABIC", "CP1256"},  {"WINDOWSBALTICRIM", "CP1257"}, {"WINDOWSVIETNAMESE", "CP1258"},
        {"WINDOWSTHAI", "CP874"},     {"WINDOWSSIMPCHINESE", "CP936"}, {"WINDOWSTRADCHINESE", "CP950"},
        {"WINDOWSJAPANESE", "CP932"}, {"WINDOWSKOREAN", "CP949"},    {"UTF-8", "UTF-8"},
        {"UTF8", "UTF-8"},            {"ISO8859_1", "ISO-8859-1"},   {"ISO8859_2", "ISO-8859-2"},
        {"ISO8859_5", "ISO-8859-5"},  {"ISO8859_7", "ISO-8859-7"},   {"ISO8859_15", "ISO-8859-15"},
        {"CODEPAGE437", "CP437"},     {"CODEPAGE850", "CP850"},      {"CODEPAGE852", "CP852"},
        {"CODEPAGE866", "CP866"},     {"NEUTRAL", "CP1252"},
    };
    const std::string upper = Upper(charset);
    for (const Entry& entry : kEntries)
        if (upper == entry.charset)
            return entry.iconv;
    return {};
}

bool IsWellFormedUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The continuation bytes a lead announces, and the least and greatest values its form may hold.
        const size_t more = lead >= 0xC2 && lead <= 0xDF ? 1
            : lead >= 0xE0 && lead <= 0xEF               ? 2
            : lead >= 0xF0 && lead <= 0xF4               ? 3
                                                         : 0;
        // Refuses stray continuation bytes and leads that begin no valid form, then a sequence cut
        // short: the lead and its `more` bytes must all be there before they are read.
        if (more == 0 || bytes.size() - i <= more)
            return false;
        // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
        uint32_t value = lead & (0x3F >> more);
        for (size_t k = 1; k <= more; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // E0 80 80 would yield 0, below the 0x800 its three-byte form starts at, and is refused as
        // overlong.
        if (value < kLeast[more] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

bool FitsWindows1252(std::u16string_view text)
{
    // ASCII passes unconverted, so a real question mark is not mistaken for the '?' that marks a
    // unit without a place in the set.
    for (char16_t unit : text)
        if (unit >= 0x80 && (unit == u'?' || platform::Utf16UnitToAnsi(unit) == '?'))
            return false;
    return true;
}

std::string EncodeGisText(std::u16string_view text, bool utf8)
{
    return utf8 ? platform::Utf16ToUtf8(text) : platform::Utf16ToAnsi(text);
}
