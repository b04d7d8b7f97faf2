// The engine's vector-font format (".kxf" files and memory images of the same bytes), little-endian:
//   header, 100 bytes: "QMFONT", version "00" to "02", the ANSI name (48 bytes, NUL-padded) at 8,
//     glyph count (u16) at 56, design height (u16) at 58, flag byte at 60, base offset of the glyph
//     records (u32) at 64, point format at 68 (0: every point carries a flag byte);
//   directory: per glyph its character code (u16) and record offset from the base (u32), by code;
//   glyph record: width, advance and height (u16 each), contour count and name length (u8 each), the
//     name, one point count per contour (u8), then x and y (s16) and the optional flag of each point.
//     Version 1 records have no advance (the width serves) and no name.
// Every read is checked against the bytes at hand: a damaged record is refused, never read past.
#include "foundation/font.h"

#include "foundation/engine_folders.h"
#include "foundation/file_bytes.h"
#include "foundation/path_text.h"
#include "platform/core/code_page.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

namespace kx {

namespace vector_font_file_detail {

constexpr size_t kHeaderSize = 100;
constexpr size_t kDirectoryEntrySize = 6;
constexpr size_t kFontNameLimit = 30;
constexpr size_t kGlyphNameLimit = 59;
constexpr size_t kNameFieldOffset = 8;
constexpr size_t kNameFieldSize = 48;

uint16_t U16(std::span<const uint8_t> bytes, size_t at)
{
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

uint32_t U32(std::span<const uint8_t> bytes, size_t at)
{
    return uint32_t(U16(bytes, at)) | uint32_t(U16(bytes, at + 2)) << 16;
}

// ANSI text up to its first NUL, at most limit characters.
std::u16string AnsiText(std::span<const uint8_t> bytes, size_t limit)
{
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t(0));
    std::string ansi(bytes.begin(), end);
    return platform::AnsiToUtf16(ansi).substr(0, limit);
}

// The version of a signed header: 0 to 2, or none.
std::optional<int> HeaderVersion(std::span<const uint8_t> header)
{
    if (header.size() < kHeaderSize || !std::equal(header.begin(), header.begin() + 6, "QMFONT"))
        return std::nullopt;
    const uint8_t tens = header[6];
    const uint8_t units = header[7];
    if (tens < '0' || tens > '9' || units < '0' || units > '9')
        return std::nullopt;
    const int version = (tens - '0') * 10 + (units - '0');
    if (version > 2)
        return std::nullopt;
    return version;
}

} // namespace vector_font_file_detail

std::unique_ptr<KxFont> KxFont::Named(std::u16string_view name, uint64_t id)
{
    std::unique_ptr<KxFont> font(new KxFont(id));
    font->name_ = name;
    return font;
}

std::unique_ptr<KxFont> KxFont::FromFontsFolder(std::u16string_view fileName, uint64_t id)
{
    std::unique_ptr<KxFont> font(new KxFont(id));
    font->fileName_ = fileName;
    font->ReadHeader(u"", false);
    return font;
}

std::unique_ptr<KxFont> KxFont::FromMemory(std::span<const uint8_t> image, std::u16string_view name, uint64_t id)
{
    std::unique_ptr<KxFont> font(new KxFont(id));
    if (!font->ReadHeaderFromMemory(image))
        return nullptr;
    font->fileName_ = kEmbeddedFontFile;
    if (!name.empty())
        font->name_ = name;
    return font;
}

size_t KxFont::MemoryImageSize(const uint8_t* image)
{
    using namespace vector_font_file_detail;
    // The signature first, byte by byte: a block that is no font is left at its first wrong byte.
    constexpr std::string_view kSignature = "QMFONT";
    for (size_t i = 0; i < kSignature.size(); ++i)
        if (!image || image[i] != uint8_t(kSignature[i]))
            return 0;
    const std::span<const uint8_t> header(image, kHeaderSize);
    const std::optional<int> version = HeaderVersion(header);
    if (!version)
        return 0;
    const uint16_t count = U16(header, 56);
    const uint32_t base = U32(header, 64);
    const size_t pointSize = header[68] == 0 ? 5 : 4;
    size_t known = kHeaderSize + kDirectoryEntrySize * count;
    const std::span<const uint8_t> directory(image, known);
    std::vector<uint64_t> starts(count);
    for (size_t i = 0; i < count; ++i)
        starts[i] = uint64_t(base) + U32(directory, kHeaderSize + kDirectoryEntrySize * i + 2);
    std::sort(starts.begin(), starts.end());
    const size_t recordHeader = *version == 1 ? 5 : 8;
    for (const uint64_t start : starts) {
        if (start > known)
            return 0;
        const uint8_t* record = image + start;
        const size_t contours = record[*version == 1 ? 4 : 6];
        const size_t nameLength = *version == 1 ? 0 : record[7];
        const uint8_t* sizes = record + recordHeader + nameLength;
        const size_t points = std::accumulate(sizes, sizes + contours, size_t(0));
        known = std::max<size_t>(known, start + recordHeader + nameLength + contours + points * pointSize);
    }
    return known;
}

bool KxFont::ReadHeader(std::u16string_view path, bool loadAll)
{
    using namespace vector_font_file_detail;
    if (fileHeld_)
        return false;
    const std::u16string filePath =
        path.empty() ? JoinFolderAndName(GetEngineFolders().fonts, fileName_) : std::u16string(path);
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(filePath);
    if (!bytes || !TakeHeader(*bytes, path.empty() || name_.empty()))
        return false;
    fileSize_ = uint32_t(bytes->size());
    if (!path.empty())
        fileName_ = GetFileTitle(path, true);
    if (loadAll) {
        for (size_t i = 0; i < directory_.size(); ++i)
            LoadGlyph(i, *bytes);
    } else {
        heldFile_ = std::move(*bytes);
        fileHeld_ = true;
    }
    return true;
}

bool KxFont::ReadHeaderFromMemory(std::span<const uint8_t> image)
{
    if (!TakeHeader(image, true))
        return false;
    for (size_t i = 0; i < directory_.size(); ++i)
        LoadGlyph(i, image);
    return true;
}

bool KxFont::TakeHeader(std::span<const uint8_t> bytes, bool takeName)
{
    using namespace vector_font_file_detail;
    const std::optional<int> version = HeaderVersion(bytes);
    if (!version)
        return false;
    // A font read again starts from its new directory.
    directory_.clear();
    memoryTotal_ = 0;
    glyphsLoaded_ = 0;
    directoryRead_ = false;
    version_ = *version;
    if (takeName)
        name_ = AnsiText(bytes.subspan(kNameFieldOffset, kNameFieldSize), kFontNameLimit);
    const uint16_t count = U16(bytes, 56);
    designHeight_ = U16(bytes, 58);
    headerFlag_ = bytes[60] & 1;
    const uint32_t base = U32(bytes, 64);
    pointFlags_ = bytes[68] == 0;
    directory_.resize(count);
    memoryTotal_ = uint32_t(kDirectoryEntrySize * count);
    if (bytes.size() < kHeaderSize + kDirectoryEntrySize * count)
        return true; // the entries stay empty and nothing can be read through them
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHeaderSize + kDirectoryEntrySize * i;
        directory_[i].code = U16(bytes, at);
        const uint64_t offset = uint64_t(base) + U32(bytes, at + 2);
        directory_[i].offset = uint32_t(std::min<uint64_t>(offset, UINT32_MAX));
    }
    directoryRead_ = true;
    return true;
}

bool KxFont::LoadGlyph(size_t index, std::span<const uint8_t> bytes)
{
    using namespace vector_font_file_detail;
    if (index >= directory_.size() || !directoryRead_)
        return false;
    KxFontDirectoryEntry& entry = directory_[index];
    size_t at = entry.offset;
    const size_t headerSize = version_ == 1 ? 5 : 8;
    if (at > bytes.size() || bytes.size() - at < headerSize)
        return false;
    KxGlyphRecordHeader header;
    header.width = U16(bytes, at);
    std::u16string glyphName;
    if (version_ == 1) {
        header.advance = header.width;
        header.contourCount = bytes[at + 4];
        at += headerSize;
    } else {
        header.advance = U16(bytes, at + 2);
        header.contourCount = bytes[at + 6];
        const size_t nameLength = bytes[at + 7];
        at += headerSize;
        if (bytes.size() - at < nameLength)
            return false;
        glyphName = AnsiText(bytes.subspan(at, nameLength), kGlyphNameLimit);
        at += nameLength;
    }
    if (bytes.size() - at < header.contourCount)
        return false;
    const std::span<const uint8_t> contourSizes = bytes.subspan(at, header.contourCount);
    at += header.contourCount;
    const size_t pointCount = std::accumulate(contourSizes.begin(), contourSizes.end(), size_t(0));
    const size_t pointBytes = pointCount * (pointFlags_ ? 5 : 4);
    if (bytes.size() - at < pointBytes)
        return false;
    auto glyph = std::make_unique<KxGlyph>();
    if (!glyph->FromFontRecord(header, pointFlags_, designHeight_, glyphName, contourSizes,
                               bytes.subspan(at, pointBytes)))
        return false;
    glyph->code = entry.code;
    KeepGlyph(entry.glyph, std::move(glyph));
    return true;
}

} // namespace kx
