#include "foundation/vy_dib.h"

#include "foundation/image_library.h"
#include "foundation/path_text.h"
#include "platform/core/file_system.h"
#include "platform/core/native_path.h"
#include "platform/ui/clipboard.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace kx {

namespace vy_dib_detail {

constexpr uint16_t kBmpSignature = 0x4D42; // "BM"
// The compression word of the information header: plain rows, or rows laid out by bit masks. Every
// other kind (run lengths, JPEG, PNG, masks with alpha) is a packed picture the bitmap cannot hold.
constexpr uint32_t kPlainRows = 0;
constexpr uint32_t kBitFields = 3;
// The red, green and blue masks of 32-bit rows in the plain byte order (blue, green, red, unused).
constexpr uint32_t kPlainMasks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
constexpr int32_t kPixelsPerMetre = 5905; // 150 dots per inch

void PutLe16(uint8_t* at, uint16_t value)
{
    std::memcpy(at, &value, sizeof value);
}

void PutLe32(uint8_t* at, uint32_t value)
{
    std::memcpy(at, &value, sizeof value);
}

} // namespace vy_dib_detail

void CVyDib::FreeDeleter::operator()(uint8_t* p) const
{
    if (!taken)
        std::free(p);
}

int CVyDib::PaletteEntriesFor(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

void CVyDib::Free()
{
    header_ = BmpInfoHeader{};
    std::memset(palette_, 0, sizeof palette_);
    pixels_.reset();
    takenRows_ = std::string();
    stride_ = 0;
    fileSize = 0;
}

bool CVyDib::SetRowLayout()
{
    const int64_t stride = StrideFor(header_.width, header_.bitCount);
    if (stride <= 0 || header_.height <= 0 || uint64_t(stride) > kMaxPixelBytes / uint64_t(header_.height)) {
        Free();
        return false;
    }
    stride_ = static_cast<int>(stride);
    header_.sizeImage = static_cast<uint32_t>(uint64_t(stride) * uint64_t(header_.height));
    return true;
}

bool CVyDib::AllocatePixels()
{
    if (!SetRowLayout())
        return false;
    // calloc: a large zeroed block stays untouched until its pixels are written.
    pixels_ = std::unique_ptr<uint8_t[], FreeDeleter>(static_cast<uint8_t*>(std::calloc(header_.sizeImage, 1)),
                                                      FreeDeleter{false});
    takenRows_ = std::string();
    if (!pixels_) {
        Free();
        return false;
    }
    return true;
}

bool CVyDib::Create(int width, int height, int bitsPerPixel, const uint8_t* rows)
{
    Free();
    if (width < 2 || height < 2 || (PaletteEntriesFor(bitsPerPixel) == 0 && bitsPerPixel != 24))
        return false;
    header_.size = sizeof(BmpInfoHeader);
    header_.width = width;
    header_.height = height;
    header_.planes = 1;
    header_.bitCount = static_cast<uint16_t>(bitsPerPixel);
    header_.xPelsPerMeter = header_.yPelsPerMeter = vy_dib_detail::kPixelsPerMetre;
    if (bitsPerPixel != 24) {
        for (size_t i = 0; i < kPaletteEntries; ++i)
            palette_[4 * i] = palette_[4 * i + 1] = palette_[4 * i + 2] = static_cast<uint8_t>(i);
    }
    if (!AllocatePixels())
        return false;
    if (rows)
        std::memcpy(pixels_.get(), rows, header_.sizeImage);
    return true;
}

bool CVyDib::CopyFrom(const CVyDib& source)
{
    if (&source == this)
        return true;
    Free();
    header_ = source.header_;
    std::memcpy(palette_, source.palette_, sizeof palette_);
    if (source.pixels_) {
        if (!AllocatePixels())
            return false;
        std::memcpy(pixels_.get(), source.pixels_.get(), header_.sizeImage);
    }
    stride_ = source.stride_;
    fileSize = source.fileSize;
    transparencyMode = source.transparencyMode;
    transparentColor = source.transparentColor;
    alpha = source.alpha;
    return true;
}

bool CVyDib::LoadFile(std::u16string_view path)
{
    Free();
    // Only ordinary files: a device or a pipe may never end. A file larger than any picture the
    // bitmap can hold is not read either.
    std::optional<platform::FileEntry> info = platform::FileInfo(path);
    if (!info || !(info->attributes & platform::kAttributeArchive) ||
        info->size > kMaxPixelBytes + kFileHeaderSize + sizeof(BmpInfoHeader) + 4 * kPaletteEntries)
        return false;
    const bool loaded = GetFileExt(path) == u"bmp" ? LoadBmpFile(path)
        : ImageLibraryLoaded()                     ? LoadWithImageLibrary(path)
                                                   : false;
    if (loaded)
        fileSize = static_cast<uint32_t>(info->size);
    return loaded;
}

bool CVyDib::LoadBmpFile(std::u16string_view path)
{
    Free();
    std::ifstream in(platform::NativePath(path), std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBmpImage(bytes.data(), bytes.size());
}

bool CVyDib::FromBmpImage(const uint8_t* image, size_t length)
{
    Free();
    if (!image || length < kFileHeaderSize + sizeof(BmpInfoHeader))
        return false;
    uint16_t signature = 0;
    std::memcpy(&signature, image, sizeof signature);
    uint32_t pixelOffset = 0;
    std::memcpy(&pixelOffset, image + 10, sizeof pixelOffset);
    BmpInfoHeader header;
    std::memcpy(&header, image + kFileHeaderSize, sizeof header);
    if (signature != vy_dib_detail::kBmpSignature || header.size != sizeof(BmpInfoHeader) || header.compression != 0 ||
        pixelOffset < kFileHeaderSize)
        return false;
    return TakePacked(image + kFileHeaderSize, length - kFileHeaderSize, pixelOffset - kFileHeaderSize);
}

bool CVyDib::FromPackedDib(const uint8_t* data, size_t length)
{
    using namespace vy_dib_detail;
    Free();
    if (!data || length < sizeof(BmpInfoHeader))
        return false;
    uint32_t headerSize = 0;
    std::memcpy(&headerSize, data, sizeof headerSize);
    // Later, longer headers start with the same 40 bytes; the colour table follows the whole header.
    if (headerSize < sizeof(BmpInfoHeader) || headerSize > length)
        return false;
    uint32_t compression = 0;
    std::memcpy(&compression, data + offsetof(BmpInfoHeader, compression), sizeof compression);
    size_t tableStart = headerSize;
    if (compression == kBitFields) {
        // Masks that keep the plain 32-bit layout are plain rows. A 40-byte header is followed by the
        // masks; the longer headers hold them in their own fields, at the same place.
        uint16_t bitCount = 0;
        std::memcpy(&bitCount, data + offsetof(BmpInfoHeader, bitCount), sizeof bitCount);
        constexpr size_t kMasksSize = sizeof kPlainMasks;
        if (headerSize == sizeof(BmpInfoHeader))
            tableStart += kMasksSize;
        else if (headerSize < sizeof(BmpInfoHeader) + kMasksSize)
            return false;
        if (bitCount != 32 || length < tableStart ||
            std::memcmp(data + sizeof(BmpInfoHeader), kPlainMasks, kMasksSize) != 0)
            return false;
    } else if (compression != kPlainRows) {
        return false;
    }
    return TakePacked(data, length, std::nullopt, tableStart);
}

bool CVyDib::FromClipboard(platform::MemoryBlock* block)
{
    Free();
    if (!block)
        return false;
    const auto* data = reinterpret_cast<const uint8_t*>(block->Lock());
    const bool taken = FromPackedDib(data, block->Size());
    block->Unlock();
    return taken;
}

bool CVyDib::TakePacked(const uint8_t* info, size_t length, std::optional<size_t> pixelStart, size_t tableStart)
{
    BmpInfoHeader header;
    std::memcpy(&header, info, sizeof header);
    size_t entries = 0;
    if (const int tableSize = PaletteEntriesFor(header.bitCount); tableSize != 0)
        entries = header.clrUsed == 0 || header.clrUsed > uint32_t(tableSize) ? size_t(tableSize) : header.clrUsed;
    else if (header.bitCount != 24 && header.bitCount != 32)
        return false;
    if (length - tableStart < 4 * entries)
        return false;
    const size_t tableEnd = tableStart + 4 * entries;
    // Pixels said to start inside the headers or the colour table, or past the end, are not there.
    const size_t start = pixelStart.value_or(tableEnd);
    if (start < tableEnd || start > length)
        return false;
    // An image too short for its pixels is refused before any memory is set aside for them.
    const int64_t stride = StrideFor(header.width, header.bitCount);
    if (header.width <= 0 || header.height <= 0 || stride <= 0 ||
        uint64_t(stride) > (length - start) / uint64_t(header.height))
        return false;
    header_ = header;
    header_.size = sizeof(BmpInfoHeader);
    header_.compression = vy_dib_detail::kPlainRows; // rows taken through plain masks are plain rows
    std::memcpy(palette_, info + tableStart, 4 * entries);
    if (!AllocatePixels())
        return false;
    if (header_.sizeImage <= 3) {
        Free();
        return false;
    }
    std::memcpy(pixels_.get(), info + start, header_.sizeImage);
    return true;
}

uint32_t CVyDib::ToBmpImage(uint8_t* output) const
{
    if (!pixels_)
        return 0;
    const uint32_t entries = static_cast<uint32_t>(PaletteEntries());
    const uint32_t pixelStart = static_cast<uint32_t>(kFileHeaderSize + sizeof(BmpInfoHeader) + 4 * entries);
    const uint32_t total = pixelStart + header_.sizeImage;
    if (!output)
        return total;
    vy_dib_detail::PutLe16(output, vy_dib_detail::kBmpSignature);
    vy_dib_detail::PutLe32(output + 2, total);
    vy_dib_detail::PutLe32(output + 6, 0);
    vy_dib_detail::PutLe32(output + 10, pixelStart);
    // The whole colour table follows, whatever the count the picture came with: say so, so that a
    // reader finds the pixels where they are.
    BmpInfoHeader header = header_;
    header.clrUsed = entries;
    std::memcpy(output + kFileHeaderSize, &header, sizeof header);
    std::memcpy(output + kFileHeaderSize + sizeof header, palette_, 4 * entries);
    std::memcpy(output + pixelStart, pixels_.get(), header_.sizeImage);
    return total;
}

bool CVyDib::SaveFile(std::u16string_view path) const
{
    if (GetFileExt(path) == u"bmp")
        return SaveBmpFile(path);
    return ImageLibraryLoaded() && SaveWithImageLibrary(path);
}

bool CVyDib::SaveBmpFile(std::u16string_view path) const
{
    std::vector<uint8_t> image(ToBmpImage(nullptr));
    if (image.empty())
        return false;
    ToBmpImage(image.data());
    std::ofstream out(platform::NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    out.close();
    return bool(out);
}

platform::DibView CVyDib::View() const
{
    platform::DibView view;
    view.width = Width();
    view.height = Height();
    view.bitsPerPixel = BitsPerPixel();
    view.bits = Pixels();
    view.bitsSize = PixelBytes();
    view.colorTable = Palette();
    view.colorCount = PaletteEntries();
    return view;
}

void CVyDib::GetPixelRGB(int column, int row, uint8_t& red, uint8_t& green, uint8_t& blue) const
{
    red = green = blue = 0;
    const int bits = header_.bitCount;
    if ((bits != 24 && PaletteEntriesFor(bits) == 0) || !pixels_ || column < 0 || row < 0 ||
        column >= header_.width || row >= header_.height)
        return;
    const uint8_t* line = pixels_.get() + size_t(row) * size_t(stride_);
    // An index's colour from the table; the first pixel of a byte in its high bits.
    const int perByte = 8 / std::min(bits, 8);
    const uint8_t* pixel = bits == 24 ? line + 3 * size_t(column)
                                      : palette_ + 4 * ((line[column / perByte] >> ((perByte - 1 - column % perByte) * bits)) &
                                                        ((1 << bits) - 1));
    blue = pixel[0];
    green = pixel[1];
    red = pixel[2];
}

bool CVyDib::SetPaletteColor(int index, uint8_t red, uint8_t green, uint8_t blue)
{
    if (index < 0 || index >= PaletteEntries())
        return false;
    uint8_t* entry = palette_ + 4 * index;
    entry[0] = blue;
    entry[1] = green;
    entry[2] = red;
    return true;
}

} // namespace kx
