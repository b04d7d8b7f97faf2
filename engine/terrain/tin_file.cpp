// The terrain model's files: "tin" holds the TIN record alone, "pnt" one text line per point
// (name, x, y, z separated by commas, 8-bit characters). Loads add to what the model holds.
#include "foundation/file_bytes.h"
#include "foundation/file_ptr.h"
#include "foundation/number_format.h"
#include "foundation/path_text.h"
#include "foundation/vy_stream.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"
#include "terrain/tin_model.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace kx {

namespace tin_file_detail {

// Lines are read in pieces of at most this many characters, line end included, each taken as a line.
constexpr int kLinePiece = 249;
constexpr int kCoordinateDecimals = 5;

enum class TinFileKind { none, tin, pnt };

TinFileKind KindOfPath(std::u16string_view path)
{
    const std::u16string ext = GetFileExt(path);
    if (ext == u"tin")
        return TinFileKind::tin;
    if (ext == u"pnt")
        return TinFileKind::pnt;
    return TinFileKind::none;
}

// Adds the point of one line: name, x, y, z; false for a line with fewer than four fields.
bool AddPointOfLine(CVyTIN& tin, std::string_view line)
{
    std::string_view fields[4];
    size_t count = 0;
    while (count < 4) {
        const size_t comma = line.find(',');
        fields[count++] = line.substr(0, comma);
        if (comma == std::string_view::npos)
            break;
        line.remove_prefix(comma + 1);
    }
    if (count < 4)
        return false;
    // Each byte is the character of the same code.
    std::u16string name;
    for (char byte : fields[0])
        name += static_cast<char16_t>(static_cast<unsigned char>(byte));
    tin.AddPoint(name, platform::ParseDouble(fields[1]), platform::ParseDouble(fields[2]),
                 platform::ParseDouble(fields[3]));
    return true;
}

std::string CoordinateText(double value)
{
    const std::u16string text = FormatNumber(true, true, 'f', value, kCoordinateDecimals, u'.');
    return std::string(text.begin(), text.end());
}

} // namespace tin_file_detail

bool CVyTIN::LoadFile(std::u16string_view path)
{
    using namespace tin_file_detail;
    switch (KindOfPath(path)) {
    case TinFileKind::tin:
        return LoadTinFile(path);
    case TinFileKind::pnt:
        return LoadPntFile(path);
    case TinFileKind::none:
        break;
    }
    return false;
}

bool CVyTIN::SaveFile(std::u16string_view path)
{
    using namespace tin_file_detail;
    switch (KindOfPath(path)) {
    case TinFileKind::tin:
        return SaveTinFile(path);
    case TinFileKind::pnt:
        return SavePntFile(path);
    case TinFileKind::none:
        break;
    }
    return false;
}

bool CVyTIN::LoadTinFile(std::u16string_view path)
{
    CVyStream stream;
    stream.Init();
    stream.SetTextMode(false);
    if (!stream.Open(path, false))
        return false;
    const bool read = Read(stream);
    stream.Close();
    return read;
}

bool CVyTIN::SaveTinFile(std::u16string_view path)
{
    CVyStream stream;
    stream.Init();
    stream.SetTextMode(false);
    stream.SetComments(false);
    if (!stream.Open(path, true))
        return false;
    const bool written = Write(stream);
    stream.Close();
    // The output is buffered: a full disk may show only when the file is closed.
    return written && !stream.Failed();
}

bool CVyTIN::LoadPntFile(std::u16string_view path)
{
    using namespace tin_file_detail;
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes)
        return false;
    bool added = false;
    std::string_view rest = BytesAsText(*bytes);
    while (!rest.empty()) {
        // A zero byte ends a line's text, as it ends a C string.
        const std::string_view line = platform::NextLine(rest, kLinePiece).text;
        added = AddPointOfLine(*this, line.substr(0, line.find('\0'))) || added;
    }
    return added;
}

bool CVyTIN::SavePntFile(std::u16string_view path)
{
    using namespace tin_file_detail;
    const FilePtr file = OpenFile(path, "wb");
    if (!file)
        return false;
    std::string text;
    for (const CVyObject* member = points.Head(); member; member = member->Next()) {
        const auto& p = *static_cast<const CTinPoint*>(member);
        text.clear();
        // One byte per character; a character beyond 8 bits has no byte of its own.
        for (char16_t c : p.Name())
            text += c <= 0xFF ? static_cast<char>(c) : '?';
        text += ',' + CoordinateText(p.x) + ',' + CoordinateText(p.y) + ',' + CoordinateText(p.z) + "\r\n";
        if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size())
            return false;
    }
    FILE* raw = file.get();
    return std::fflush(raw) == 0 && !std::ferror(raw);
}

} // namespace kx
