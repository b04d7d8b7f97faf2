/*
 * Reads and writes single values of an INI file, keeping the parsed text between calls.
 * ReadString, ReadInteger and WriteString start from Document(), which parses the file again when
 * its time or size differs from the stamps or when the text last read was too young to rely on.
 * WriteString changes a copy and hands it to Write, which replaces the file whole and clears
 * fresh_, so that the next look goes to disk.
 */
#include "platform/core/ini_file.h"

#include "platform/core/hex_digit.h"
#include "platform/core/native_path.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace platform {

namespace ini_file_detail {

// Writes the new text beside the file and puts it in the file's place, so that a failed write
// leaves the old file whole.
bool ReplaceFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp~";
    bool written = false;
    {
        // The inner block closes the stream before the rename, and the flush brings out errors
        // held back by buffering while the old file is still untouched.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        written = out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    }
    std::error_code error;
    if (written)
        std::filesystem::rename(temporary, path, error);
    if (!written || error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace ini_file_detail

std::optional<int> ParseIniInteger(std::u16string_view text)
{
    bool negative = false;
    // The sign comes before the prefix: "-$10" is -16, while "$-10" is refused at its minus. A
    // lone sign or prefix leaves no digits and gives none.
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with(u'$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with(u"0x") || text.starts_with(u"0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char16_t c : text) {
        int digit = HexDigitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Stopping here keeps value from overflowing: at most 2^32 goes into the next
        // multiplication.
        if (value > 0x100000000LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Hexadecimal texts name the 32 bits themselves: $FFFFFFFF is -1.
    if (base == 16 && !negative && value <= 0xFFFFFFFFLL)
        return static_cast<int>(static_cast<std::uint32_t>(value));
    // "-$80000000" just fits as -2147483648; decimal 2147483648 does not, though "$80000000" was
    // taken above as a bit pattern.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// Members are initialized in the order they are declared, so fileName_ must stay before path_,
// which is made from it after the parameter has been moved away.
IniFile::IniFile(std::u16string fileName) : fileName_(std::move(fileName)), path_(NativePath(fileName_)) {}

const IniDocument& IniFile::Document() const
{
    std::error_code error;
    auto time = std::filesystem::last_write_time(path_, error);
    auto size = error ? 0 : std::filesystem::file_size(path_, error);
    if (error) {
        document_ = IniDocument();
        fresh_ = false;
        return document_;
    }
    if (fresh_ && time == stampTime_ && size == stampSize_)
        return document_;
    std::ifstream in(path_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    document_ = IniDocument::Parse(bytes);
    // These were taken before the read: a write that came in between leaves a stamp that no longer
    // matches, and the next look reads again.
    stampTime_ = time;
    stampSize_ = size;
    // File times tick coarsely: a file changed this recently could change again without its time
    // or size telling, so the text read is trusted only once it has aged.
    fresh_ = std::filesystem::file_time_type::clock::now() - time > std::chrono::seconds(2);
    return document_;
}

std::u16string IniFile::ReadString(std::u16string_view section, std::u16string_view key,
                                   std::u16string_view defaultValue) const
{
    auto value = Document().Find(section, key);
    return value ? *value : std::u16string(defaultValue);
}

int IniFile::ReadInteger(std::u16string_view section, std::u16string_view key, int defaultValue) const
{
    auto value = Document().Find(section, key);
    auto number = value ? ParseIniInteger(*value) : std::nullopt;
    return number ? *number : defaultValue;
}

bool IniFile::WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    // Working on a copy keeps document_ equal to the file when Set refuses or the write fails. A
    // missing file gives an empty document, so the write creates it.
    IniDocument changed = Document();
    return changed.Set(section, key, value) && Write(changed);
}

bool IniFile::Write(const IniDocument& document)
{
    if (!ini_file_detail::ReplaceFile(path_, document.Serialize()))
        return false;
    fresh_ = false; // the new text is read back on the next look
    return true;
}

bool IniFile::WriteInteger(std::u16string_view section, std::u16string_view key, int value)
{
    std::string digits = std::to_string(value);
    return WriteString(section, key, std::u16string(digits.begin(), digits.end()));
}

} // namespace platform
