#include "platform/gfx/picture_pixels/declared_pixel_bytes.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace platform::picture_pixels {

namespace declared_pixel_bytes_detail {

using Reading = DeclaredPicture::Reading;

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

// Products and sums of declared sizes, which may be anything, held at the largest number.
std::uint64_t Times(std::uint64_t a, std::uint64_t b)
{
    return b != 0 && a > kMost / b ? kMost : a * b;
}
std::uint64_t Plus(std::uint64_t a, std::uint64_t b)
{
    return a > kMost - b ? kMost : a + b;
}
std::uint64_t Over(std::uint64_t a, std::uint64_t b)
{
    return a / b + (a % b != 0);
}

DeclaredPicture Sized(std::uint64_t width, std::uint64_t height, std::uint64_t leastBytes)
{
    return {Reading::Sized, width, height, leastBytes};
}
constexpr DeclaredPicture kUnsized{};
constexpr DeclaredPicture kDamaged{Reading::Damaged};

// Bytes of the file from an offset, with the numbers at their places in either byte order; a number
// beyond the bytes read is 0.
class Header {
public:
    Header(const PictureBytes& file, std::uint64_t offset, std::size_t length) : bytes(file.At(offset, length)) {}

    bool Has(std::size_t length) const { return bytes.size() >= length; }
    std::uint64_t Le(std::size_t at, int size) const { return Number(at, size, false); }
    std::uint64_t Be(std::size_t at, int size) const { return Number(at, size, true); }
    std::string_view Text(std::size_t at, std::size_t length) const
    {
        return at < bytes.size() ? std::string_view(bytes).substr(at, length) : std::string_view();
    }

    std::string bytes;

private:
    std::uint64_t Number(std::size_t at, int size, bool bigEndian) const
    {
        if (!Has(at + static_cast<std::size_t>(size)))
            return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) {
            const int k = bigEndian ? i : size - 1 - i;
            value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
        }
        return value;
    }
};

// A file walked byte by byte (blocks and chunks that say their own length), read a slice at a time.
class Walker {
public:
    explicit Walker(const PictureBytes& file) : file_(file) {}

    // The byte at that place; none past the end.
    int Byte(std::uint64_t at)
    {
        if (at < start_ || at >= start_ + slice_.size()) {
            start_ = at;
            slice_ = file_.At(at, 65536);
        }
        return at - start_ < slice_.size() ? static_cast<unsigned char>(slice_[at - start_]) : -1;
    }

private:
    const PictureBytes& file_;
    std::uint64_t start_ = 0;
    std::string slice_;
};

// The chunks or boxes walked before the one that sizes the picture: a handful in any real file, and
// a file of millions of empty ones is not read one by one.
constexpr int kMostChunksBefore = 4096;

// Uncompressed BMP rows, the last one without its padding, which some writers leave out; run-length
// and embedded pictures are left to the decoder's reading of the header.
DeclaredPicture Bmp(const PictureBytes& file)
{
    const Header h(file, 0, 34);
    if (!h.Has(26) || h.Text(0, 2) != "BM")
        return kUnsized;
    const std::uint64_t pixelsStart = h.Le(10, 4), infoSize = h.Le(14, 4);
    std::int64_t width = 0, height = 0;
    std::uint64_t bits = 0, compression = 0;
    if (infoSize == 12) {
        width = static_cast<std::int64_t>(h.Le(18, 2));
        height = static_cast<std::int64_t>(h.Le(20, 2));
        bits = h.Le(24, 2);
    } else if (infoSize >= 40 && h.Has(34)) {
        width = static_cast<std::int32_t>(h.Le(18, 4));
        height = static_cast<std::int32_t>(h.Le(22, 4));
        bits = h.Le(28, 2);
        compression = h.Le(30, 4);
    } else {
        return kUnsized;
    }
    constexpr std::uint64_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if ((compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) || width <= 0 ||
        height == 0 || bits == 0 || bits > 64)
        return kUnsized;
    const auto rows = static_cast<std::uint64_t>(height < 0 ? -height : height); // negative: top row first
    const std::uint64_t rowBits = Times(static_cast<std::uint64_t>(width), bits);
    const std::uint64_t stride = Over(rowBits, 32) * 4;
    return Sized(static_cast<std::uint64_t>(width), rows,
                 Plus(pixelsStart, Plus(Times(stride, rows - 1), Over(rowBits, 8))));
}

// A PNM header's next number, past blanks and comments; false at the end of the head or on anything else.
bool TakeNumber(std::string_view head, std::size_t& at, std::uint64_t& number)
{
    while (at < head.size() && (std::strchr(" \t\r\n\v\f", head[at]) || head[at] == '#')) {
        if (head[at] == '#')
            while (at < head.size() && head[at] != '\n')
                ++at;
        else
            ++at;
    }
    const std::size_t start = at;
    number = 0;
    for (; at < head.size() && head[at] >= '0' && head[at] <= '9' && at - start < 10; ++at)
        number = number * 10 + std::uint64_t(head[at] - '0');
    return at > start && at < head.size();
}

// The samples of a PNM picture: packed bits, bytes, or digits each followed by a blank but the last.
DeclaredPicture Pnm(const PictureBytes& file)
{
    const Header h(file, 0, 4096);
    const std::string_view head = h.bytes;
    if (head.size() < 3 || head[0] != 'P' || head[1] < '1' || head[1] > '6')
        return kUnsized;
    const char kind = head[1];
    std::size_t at = 2;
    std::uint64_t width = 0, height = 0, largest = 1;
    if (!TakeNumber(head, at, width) || !TakeNumber(head, at, height) ||
        (kind != '1' && kind != '4' && !TakeNumber(head, at, largest)))
        return kUnsized;
    const std::uint64_t pixelsStart = at + 1; // one blank ends the header
    const std::uint64_t samples = Times(Times(width, height), kind == '3' || kind == '6' ? 3 : 1);
    if (samples == 0)
        return kUnsized;
    std::uint64_t needed = 0;
    if (kind == '4')
        needed = Times(Over(width, 8), height);
    else if (kind == '5' || kind == '6')
        needed = Times(samples, largest > 255 ? 2 : 1);
    else
        needed = kind == '1' ? samples : Times(samples, 2) - 1;
    return Sized(width, height, Plus(pixelsStart, needed));
}

// A DirectDraw surface: blocks of 4 x 4 pixels in 8 bytes at the densest (DXT1), or plain rows.
DeclaredPicture Dds(const PictureBytes& file)
{
    constexpr std::uint64_t kHeaderBytes = 128, kFourCc = 0x4;
    const Header h(file, 0, kHeaderBytes);
    if (!h.Has(kHeaderBytes) || h.Text(0, 4) != "DDS ")
        return kDamaged;
    const std::uint64_t height = h.Le(12, 4), width = h.Le(16, 4);
    if (h.Le(80, 4) & kFourCc) {
        const std::uint64_t blockBytes = h.Text(84, 4) == "DXT1" ? 8 : 16;
        return Sized(width, height, Plus(kHeaderBytes, Times(Times(Over(width, 4), Over(height, 4)), blockBytes)));
    }
    const std::uint64_t bits = h.Le(88, 4);
    if (bits == 0)
        return kDamaged;
    return Sized(width, height, Plus(kHeaderBytes, Times(Over(Times(width, bits), 8), height)));
}

// The logical screen and the first frame, which the decoder makes at its own size; LZW codes of 12
// bits at most, each giving at most 4,096 pixels.
DeclaredPicture Gif(const PictureBytes& file)
{
    const Header h(file, 0, 13);
    if (!h.Has(13) || (h.Text(0, 6) != "GIF87a" && h.Text(0, 6) != "GIF89a"))
        return kDamaged;
    const unsigned packed = static_cast<unsigned char>(h.bytes[10]);
    std::uint64_t at = 13 + ((packed & 0x80) ? 3u << ((packed & 7) + 1) : 0);
    Walker walk(file);
    for (int block = walk.Byte(at); block == 0x21; block = walk.Byte(at)) {
        at += 2; // the extension's label
        for (int length = walk.Byte(at); length > 0; length = walk.Byte(at))
            at += 1 + static_cast<std::uint64_t>(length);
        if (walk.Byte(at) < 0)
            return kDamaged;
        ++at;
    }
    const Header frame(file, at, 10);
    if (!frame.Has(10) || frame.bytes[0] != 0x2C)
        return kDamaged;
    const std::uint64_t width = frame.Le(5, 2), height = frame.Le(7, 2);
    return Sized(std::max(width, h.Le(6, 2)), std::max(height, h.Le(8, 2)), Over(Times(Times(width, height), 3), 8192));
}

// The bitmap header of an IFF picture, before its body: bit planes (ILBM) or bytes (PBM) a pixel,
// plain or in runs of at most 128 bytes for 2.
DeclaredPicture Iff(const PictureBytes& file)
{
    const Header form(file, 0, 12);
    if (!form.Has(12) || form.Text(0, 4) != "FORM")
        return kDamaged;
    const bool chunky = form.Text(8, 4) == "PBM ";
    std::uint64_t at = 12;
    for (int walked = 0; at < file.Size() && walked < kMostChunksBefore; ++walked) {
        const Header chunk(file, at, 8 + 20);
        if (!chunk.Has(8) || chunk.Text(0, 4) == "BODY")
            break;
        if (chunk.Text(0, 4) == "BMHD" && chunk.Has(8 + 11)) {
            const std::uint64_t width = chunk.Be(8, 2), height = chunk.Be(10, 2), planes = chunk.Be(16, 1);
            const std::uint64_t compression = chunk.Be(18, 1);
            const std::uint64_t rowBytes = chunky ? Over(width, 2) * 2 : Over(width, 16) * 2 * planes;
            if (compression > 1)
                return kDamaged;
            return Sized(width, height, Times(height, compression == 0 ? rowBytes : Over(rowBytes, 128) * 2));
        }
        at = Plus(at, Plus(8, Over(chunk.Be(4, 4), 2) * 2));
    }
    return kDamaged;
}

// Silicon Graphics pictures: plain samples, or runs of at most 127 samples for two, each row through
// two tables of places and lengths (rows may share their runs).
DeclaredPicture Sgi(const PictureBytes& file)
{
    constexpr std::uint64_t kHeaderBytes = 512;
    const Header h(file, 0, 12);
    if (!h.Has(12) || h.Be(0, 2) != 474)
        return kDamaged;
    const std::uint64_t storage = h.Be(2, 1), sampleBytes = h.Be(3, 1), dimensions = h.Be(4, 2);
    const std::uint64_t width = h.Be(6, 2), height = dimensions < 2 ? 1 : h.Be(8, 2);
    const std::uint64_t channels = dimensions < 3 ? 1 : h.Be(10, 2);
    const std::uint64_t samples = Times(Times(width, height), Times(channels, sampleBytes));
    if (storage == 0)
        return Sized(width, height, Plus(kHeaderBytes, samples));
    if (storage != 1)
        return kDamaged;
    const std::uint64_t tables = Times(Times(height, channels), 8), shortestRow = Over(width, 127) * 2 * sampleBytes;
    return Sized(width, height, Plus(kHeaderBytes, Plus(tables, shortestRow)));
}

// An X bitmap's "#define name_width" and "..._height" lines; its bytes are written as numbers of a
// digit at least, each with its separator.
DeclaredPicture Xbm(const PictureBytes& file)
{
    const Header h(file, 0, 4096);
    const std::string_view head = h.bytes;
    std::uint64_t sides[2] = {};
    bool found[2] = {};
    for (std::size_t at = head.find("#define"); at != std::string_view::npos; at = head.find("#define", at + 1)) {
        std::size_t nameEnd = at + 7;
        while (nameEnd < head.size() && (head[nameEnd] == ' ' || head[nameEnd] == '\t'))
            ++nameEnd;
        while (nameEnd < head.size() && !std::strchr(" \t\r\n", head[nameEnd]))
            ++nameEnd;
        const std::string_view name = head.substr(0, nameEnd);
        const int side = name.ends_with("_width") ? 0 : name.ends_with("_height") ? 1 : -1;
        std::size_t digits = nameEnd;
        std::uint64_t number = 0;
        if (side >= 0 && TakeNumber(head, digits, number)) {
            sides[side] = number;
            found[side] = true;
        }
    }
    if (!found[0] || !found[1])
        return kDamaged;
    return Sized(sides[0], sides[1], Times(Times(Over(sides[0], 8), sides[1]), 2));
}

// A number of WBMP's header: seven bits a byte, the high bit saying another follows.
bool TakeMultiByte(Walker& walk, std::uint64_t& at, std::uint64_t& number)
{
    number = 0;
    for (int i = 0; i < 5; ++i) {
        const int byte = walk.Byte(at++);
        if (byte < 0)
            return false;
        number = number << 7 | static_cast<unsigned>(byte & 0x7F);
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

// A wireless bitmap: its type (0: a bit a pixel, plain), a header byte and its extensions, then the
// width and height.
DeclaredPicture Wbmp(const PictureBytes& file)
{
    Walker walk(file);
    std::uint64_t at = 0, type = 0, width = 0, height = 0;
    if (!TakeMultiByte(walk, at, type) || type != 0)
        return kDamaged;
    const int fixed = walk.Byte(at++);
    if (fixed < 0)
        return kDamaged;
    // Extensions: bit fields going on while their high bit is set, or pairs of a name and a value
    // whose lengths the byte before them gives.
    for (int more = fixed & 0x80, kind = (fixed >> 5) & 3; more;) {
        const int byte = walk.Byte(at++);
        if (byte < 0)
            return kDamaged;
        more = byte & 0x80;
        if (kind != 0)
            at += static_cast<std::uint64_t>(((byte >> 4) & 7) + (byte & 15));
    }
    if (!TakeMultiByte(walk, at, width) || !TakeMultiByte(walk, at, height))
        return kDamaged;
    return Sized(width, height, Plus(at, Times(Over(width, 8), height)));
}

// A JPEG 2000 code stream at that place: its size, its components and its tiles. Its coding has no
// densest form of its own (a block of nothing costs next to nothing): taken as deflate's at its
// densest, a sample a bit, and at least the markers of each tile.
DeclaredPicture CodeStream(const PictureBytes& file, std::uint64_t at)
{
    const Header h(file, at, 42);
    if (!h.Has(42) || h.Be(0, 2) != 0xFF4F || h.Be(2, 2) != 0xFF51)
        return kDamaged;
    const std::uint64_t right = h.Be(8, 4), bottom = h.Be(12, 4), left = h.Be(16, 4), top = h.Be(20, 4);
    const std::uint64_t tileWidth = h.Be(24, 4), tileHeight = h.Be(28, 4), tileLeft = h.Be(32, 4);
    const std::uint64_t tileTop = h.Be(36, 4), components = h.Be(40, 2);
    if (right <= left || bottom <= top || tileWidth == 0 || tileHeight == 0 || tileLeft > left || tileTop > top ||
        components == 0)
        return kDamaged;
    const std::uint64_t width = right - left, height = bottom - top;
    const std::uint64_t tiles = Times(Over(right - tileLeft, tileWidth), Over(bottom - tileTop, tileHeight));
    constexpr std::uint64_t kTileMarkerBytes = 14, kSamplesPerByte = 8 * 1032;
    const std::uint64_t samples = Times(Times(width, height), components);
    return Sized(width, height, Plus(at, std::max(Times(tiles, kTileMarkerBytes), Over(samples, kSamplesPerByte))));
}

DeclaredPicture J2k(const PictureBytes& file)
{
    return CodeStream(file, 0);
}

// A JP2 file: boxes, one of which holds the code stream.
DeclaredPicture Jp2(const PictureBytes& file)
{
    std::uint64_t at = 0;
    for (int walked = 0; at < file.Size() && walked < kMostChunksBefore; ++walked) {
        const Header box(file, at, 16);
        if (!box.Has(8))
            break;
        std::uint64_t length = box.Be(0, 4), headerBytes = 8;
        if (length == 1) {
            length = box.Be(8, 8);
            headerBytes = 16;
        } else if (length == 0) {
            length = file.Size() - at; // to the end of the file
        }
        if (box.Text(4, 4) == "jp2c")
            return CodeStream(file, at + headerBytes);
        if (length < headerBytes)
            break;
        at = Plus(at, length);
    }
    return kDamaged;
}

// A QuickDraw picture: its frame, after the 512 bytes before it; its pixels in runs of at most 128
// bytes for two, at a bit a pixel.
DeclaredPicture Pict(const PictureBytes& file)
{
    constexpr std::uint64_t kFrameAt = 512 + 2;
    const Header h(file, kFrameAt, 8);
    if (!h.Has(8))
        return kDamaged;
    const auto top = static_cast<std::int16_t>(h.Be(0, 2)), left = static_cast<std::int16_t>(h.Be(2, 2));
    const auto bottom = static_cast<std::int16_t>(h.Be(4, 2)), right = static_cast<std::int16_t>(h.Be(6, 2));
    if (right <= left || bottom <= top)
        return kDamaged;
    const auto width = static_cast<std::uint64_t>(right - left), height = static_cast<std::uint64_t>(bottom - top);
    return Sized(width, height, Plus(kFrameAt + 8, Over(Times(width, height), 512)));
}

// The rows of a PNG image of that header (IHDR's fields), each with its filter byte, through deflate
// at its densest (1,032 bytes from one).
std::uint64_t DeflatedRows(const Header& h, std::size_t at)
{
    const std::uint64_t width = h.Be(at, 4), height = h.Be(at + 4, 4), depth = h.Be(at + 8, 1);
    const std::uint64_t colour = h.Be(at + 9, 1);
    const std::uint64_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    return Over(Times(height, Plus(1, Over(Times(width, Times(depth, channels)), 8))), 1032);
}

DeclaredPicture Png(const PictureBytes& file)
{
    const Header h(file, 0, 26);
    if (!h.Has(26) || h.Text(1, 3) != "PNG" || h.Text(12, 4) != "IHDR")
        return kDamaged;
    return Sized(h.Be(16, 4), h.Be(20, 4), DeflatedRows(h, 16));
}

// A MNG animation: its frame, and the first image's own header (PNG or JPEG) among its chunks.
DeclaredPicture Mng(const PictureBytes& file)
{
    const Header h(file, 0, 24);
    if (!h.Has(24) || h.Text(1, 3) != "MNG" || h.Text(12, 4) != "MHDR")
        return kDamaged;
    const std::uint64_t frameWidth = h.Be(16, 4), frameHeight = h.Be(20, 4);
    std::uint64_t at = 8;
    for (int walked = 0; at < file.Size() && walked < kMostChunksBefore; ++walked) {
        const Header chunk(file, at, 8 + 10);
        if (!chunk.Has(8))
            break;
        const std::string_view type = chunk.Text(4, 4);
        if ((type == "IHDR" || type == "JHDR") && chunk.Has(8 + 10)) {
            const std::uint64_t width = chunk.Be(8, 4), height = chunk.Be(12, 4);
            const std::uint64_t least = type == "IHDR" ? DeflatedRows(chunk, 8) : Over(Times(width, height), 512);
            return Sized(std::max(width, frameWidth), std::max(height, frameHeight), least);
        }
        at = Plus(at, Plus(12, chunk.Be(0, 4)));
    }
    return kDamaged;
}

// A Koala painting is always 320 x 200 pixels in 10,001 bytes, after its address or not.
DeclaredPicture Koala(const PictureBytes&)
{
    return Sized(320, 200, 10001);
}

// A Photoshop picture's merged image, after the sections whose lengths come before them: plain,
// packed in runs of at most 128 bytes for 2 after a count for each row, or deflated.
DeclaredPicture Psd(const PictureBytes& file)
{
    const Header h(file, 0, 26);
    const std::uint64_t version = h.Be(4, 2);
    if (!h.Has(26) || h.Text(0, 4) != "8BPS" || (version != 1 && version != 2))
        return kDamaged;
    const std::uint64_t channels = h.Be(12, 2), height = h.Be(14, 4), width = h.Be(18, 4), depth = h.Be(22, 2);
    std::uint64_t at = 26;
    for (int section = 0; section < 3; ++section) {
        const int lengthBytes = section == 2 && version == 2 ? 8 : 4;
        const Header length(file, at, static_cast<std::size_t>(lengthBytes));
        if (!length.Has(static_cast<std::size_t>(lengthBytes)))
            return kDamaged;
        at = Plus(at, Plus(static_cast<std::uint64_t>(lengthBytes), length.Be(0, lengthBytes)));
    }
    const Header image(file, at, 2);
    const std::uint64_t compression = image.Be(0, 2), rows = Times(channels, height);
    const std::uint64_t rowBytes = Over(Times(width, depth), 8), plain = Times(rows, rowBytes);
    if (!image.Has(2) || channels == 0 || depth == 0 || compression > 3)
        return kDamaged;
    const std::uint64_t least = compression == 0 ? plain
        : compression == 1                       ? Times(rows, version * 2 + Over(rowBytes, 128) * 2)
                                                 : Over(plain, 1032);
    return Sized(width, height, Plus(at + 2, least));
}

// A TIFF field's first value, held in the entry or at the place it gives.
struct TiffLayout {
    bool bigEndian = false, big = false;
    std::uint64_t Number(const Header& h, std::size_t at, int size) const
    {
        return bigEndian ? h.Be(at, size) : h.Le(at, size);
    }
};

std::uint64_t TiffValue(const PictureBytes& file, const TiffLayout& layout, const Header& ifd, std::size_t entry)
{
    const std::uint64_t type = layout.Number(ifd, entry + 2, 2);
    const int size = type == 3 ? 2 : type == 16 ? 8 : type == 4 ? 4 : 0;
    if (size == 0)
        return 0;
    const std::uint64_t count = layout.Number(ifd, entry + 4, layout.big ? 8 : 4);
    const std::size_t valueAt = entry + (layout.big ? 12 : 8);
    if (Times(count, static_cast<std::uint64_t>(size)) <= (layout.big ? 8u : 4u))
        return layout.Number(ifd, valueAt, size);
    const Header away(file, layout.Number(ifd, valueAt, layout.big ? 8 : 4), static_cast<std::size_t>(size));
    return layout.Number(away, 0, size);
}

// Raw bytes for one stored byte at the densest of each coding: CCITT fax rows at a bit a row (0:
// by rows), LZW codes of 12 bits each giving at most 4,096 bytes, JPEG a bit a block, runs of 128
// bytes for 2, deflate 1,032 for 1 (and any other coding taken so).
std::uint64_t TiffLeastBytes(std::uint64_t compression, std::uint64_t plain, std::uint64_t height)
{
    switch (compression) {
    case 1:
        return plain;
    case 2:
    case 3:
    case 4:
        return Over(height, 8);
    case 5:
        return Over(Times(plain, 3), 8192);
    case 6:
    case 7:
        return Over(plain, 1024);
    case 32773:
        return Over(plain, 64);
    default:
        return Over(plain, 1032);
    }
}

// The first directory of a TIFF or BigTIFF file: width, height, samples and their bits, coding.
DeclaredPicture Tiff(const PictureBytes& file)
{
    const Header h(file, 0, 16);
    TiffLayout layout{h.Text(0, 2) == "MM", h.Has(4) && (h.bytes[2] == 43 || h.bytes[3] == 43)};
    if (!h.Has(8) || (h.Text(0, 2) != "II" && h.Text(0, 2) != "MM"))
        return kDamaged;
    const std::uint64_t ifdAt = layout.Number(h, layout.big ? 8 : 4, layout.big ? 8 : 4);
    const int countBytes = layout.big ? 8 : 2;
    const std::size_t entryBytes = layout.big ? 20 : 12;
    const Header countHeader(file, ifdAt, static_cast<std::size_t>(countBytes));
    const std::uint64_t entries = std::min<std::uint64_t>(layout.Number(countHeader, 0, countBytes), 65535);
    const Header ifd(file, Plus(ifdAt, static_cast<std::uint64_t>(countBytes)), entries * entryBytes);
    if (!countHeader.Has(static_cast<std::size_t>(countBytes)) || !ifd.Has(entries * entryBytes))
        return kDamaged;
    std::uint64_t width = 0, height = 0, bits = 1, samples = 1, compression = 1;
    for (std::size_t entry = 0; entry < entries * entryBytes; entry += entryBytes) {
        const std::uint64_t tag = layout.Number(ifd, entry, 2);
        std::uint64_t* field = tag == 256 ? &width
            : tag == 257                  ? &height
            : tag == 258                  ? &bits
            : tag == 259                  ? &compression
            : tag == 277                  ? &samples
                                          : nullptr;
        if (field)
            *field = TiffValue(file, layout, ifd, entry);
    }
    if (width == 0 || height == 0 || bits == 0 || samples == 0)
        return kDamaged;
    const std::uint64_t plain = Times(height, Over(Times(width, Times(bits, samples)), 8));
    return Sized(width, height, TiffLeastBytes(compression, plain, height));
}

// The most pixels a byte of a format gives in its densest coding, as pixels for so many bytes, for a
// size the decoder reads from the header.
struct Density {
    std::uint64_t pixels = 8 * 1032, bytes = 1; // deflate's most, 1,032 bytes from one, at a bit a pixel
};

// Each format whose header is read here, or whose densest coding is known.
struct FormatSizing {
    int format;
    DeclaredPicture (*read)(const PictureBytes&);
    Density density;
};

constexpr FormatSizing kFormats[] = {
    {FIF_BMP, Bmp, {}},
    {FIF_PBM, Pnm, {}},
    {FIF_PBMRAW, Pnm, {8, 1}},
    {FIF_PGM, Pnm, {}},
    {FIF_PGMRAW, Pnm, {1, 1}},
    {FIF_PPM, Pnm, {}},
    {FIF_PPMRAW, Pnm, {1, 3}},
    {FIF_PFM, nullptr, {1, 4}},     // a 32-bit float a pixel, uncompressed
    {FIF_TARGA, nullptr, {128, 2}}, // a run of 128 pixels: its count and an 8-bit value
    {FIF_JPEG, nullptr, {512, 1}},  // a bit at least for each block of 8 x 8
    {FIF_PCX, nullptr, {252, 1}},   // runs of 63 bytes for 2, at a bit a pixel
    {FIF_RAS, nullptr, {2048, 3}},  // runs of 256 bytes for 3, at a bit a pixel
    {FIF_XPM, nullptr, {1, 1}},     // a character a pixel at least
    {FIF_DDS, Dds, {}},
    {FIF_GIF, Gif, {}},
    {FIF_IFF, Iff, {}},
    {FIF_SGI, Sgi, {}},
    {FIF_XBM, Xbm, {}},
    {FIF_WBMP, Wbmp, {}},
    {FIF_J2K, J2k, {}},
    {FIF_JP2, Jp2, {}},
    {FIF_PICT, Pict, {}},
    {FIF_MNG, Mng, {}},
    {FIF_KOALA, Koala, {}},
    {FIF_PSD, Psd, {}},
    {FIF_TIFF, Tiff, {}},
    {FIF_PNG, Png, {}},
};

const FormatSizing* SizingOf(int format)
{
    for (const FormatSizing& sizing : kFormats)
        if (sizing.format == format)
            return &sizing;
    return nullptr;
}

} // namespace declared_pixel_bytes_detail

DeclaredPicture ReadDeclaredPicture(int format, const PictureBytes& file)
{
    using namespace declared_pixel_bytes_detail;
    const FormatSizing* sizing = SizingOf(format);
    return sizing && sizing->read ? sizing->read(file) : kUnsized;
}

std::uint64_t LeastBytes(int format, std::uint64_t width, std::uint64_t height)
{
    using namespace declared_pixel_bytes_detail;
    const FormatSizing* sizing = SizingOf(format);
    const Density density = sizing ? sizing->density : Density{};
    return Times(Times(width, height) / density.pixels, density.bytes);
}

} // namespace platform::picture_pixels
