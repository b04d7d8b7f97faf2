// The image record: the common table record, the file name and size, the colour depth of a blank
// image or the compressed picture of an embedded one, and the transparency.
#include "database/image.h"

#include "database/drawing.h"
#include "foundation/vy_stream.h"
#include "foundation/zlib_buffer.h"

#include <algorithm>
#include <vector>

namespace kx {

namespace image_record_detail {

constexpr int kPixelLevel = 7;
// Deflate never packs more than about 1032 bytes into one: a stated size beyond that is no larger
// picture, only a larger buffer.
constexpr uint64_t kMaxInflateRatio = 1032;

// The picture as a BMP file image, packed; empty when there is none or it does not pack.
struct PackedPicture {
    uint32_t imageSize = 0;
    std::vector<uint8_t> data;
};

PackedPicture Pack(const CVyDib* picture)
{
    PackedPicture packed;
    if (!picture || !picture->HasPixels())
        return packed;
    std::vector<uint8_t> image(picture->ToBmpImage(nullptr));
    picture->ToBmpImage(image.data());
    packed.data.resize(CompressedLengthBound(image.size()));
    const int64_t length =
        CompressBuffer(kPixelLevel, packed.data.size(), packed.data.data(), image.data(), image.size());
    if (length <= 0) {
        packed.data.clear();
        return packed;
    }
    packed.data.resize(size_t(length));
    packed.imageSize = static_cast<uint32_t>(image.size());
    return packed;
}

} // namespace image_record_detail

bool KxDbImage::Write(CVyStream& stream)
{
    const bool blank = IsBlank();
    image_record_detail::PackedPicture packed;
    if (IsEmbedded() && !blank)
        packed = image_record_detail::Pack(picture_.get());
    // An embedded image whose picture is missing or does not pack goes out as a linked one: the
    // reader refuses an embedded record without data.
    const bool embedded = !packed.data.empty();
    const uint32_t flags = Flags();
    SetFlags(IsEmbedded() && !embedded && !blank ? flags & ~kImageEmbedded : flags);
    const bool common = WriteCommon(stream, "RASTER IMAGE");
    SetFlags(flags);
    if (!common)
        return false;

    stream.WriteText(fileName_, "Filename");
    stream.WriteInt2(static_cast<int16_t>(picture_ ? picture_->Width() : 0), "Width");
    stream.WriteInt2(static_cast<int16_t>(picture_ ? picture_->Height() : 0), "Height");
    if (blank)
        stream.WriteInt1(static_cast<uint8_t>(picture_ ? picture_->BitsPerPixel() : 0), "Color Depth");
    if (embedded) {
        stream.WriteInt4(static_cast<int32_t>(packed.imageSize), "Size of Image");
        stream.WriteInt4(static_cast<int32_t>(packed.data.size()), "compressed size");
        stream.WriteData(packed.data.data(), packed.data.size(), "Data of Image");
    }
    // The picture draws with its own transparency; without one the record keeps what it was given.
    const bool transparent = picture_ ? picture_->transparencyMode != 0 : transparent_;
    const uint32_t color = picture_ ? picture_->transparentColor : transparentColor_;
    stream.WriteInt1(transparent ? 1 : 0, "Transparency");
    stream.WriteInt4(static_cast<int32_t>(color), "Transparent color");
    return !stream.Failed();
}

bool KxDbImage::Read(CVyStream& stream)
{
    fileName_.clear();
    picture_.reset();
    if (!ReadCommon(stream))
        return false;
    if (KxDbDrawing* drawing = Drawing())
        drawing->NoteIdRead(id);

    char16_t name[kMaxFileNameLength + 1];
    if (stream.ReadText(name, std::size(name)))
        fileName_ = name;
    pixelWidth_ = stream.ReadInt2();
    pixelHeight_ = stream.ReadInt2();
    if (IsBlank()) {
        const int depth = static_cast<int8_t>(stream.ReadInt1());
        picture_ = std::make_unique<CVyDib>();
        picture_->Create(pixelWidth_, pixelHeight_, depth);
    } else if (IsEmbedded()) {
        const int32_t imageSize = stream.ReadInt4();
        const int32_t packedSize = stream.ReadInt4();
        std::vector<uint8_t> packed;
        if (stream.Failed() || imageSize <= 0 || packedSize <= 0 || !stream.ReadData(packed, size_t(packedSize))) {
            stream.SetError();
            return false;
        }
        std::vector<uint8_t> image(
            size_t(std::min<uint64_t>(uint64_t(imageSize), packed.size() * image_record_detail::kMaxInflateRatio)));
        const int64_t length = UncompressBuffer(image.size(), image.data(), packed.data(), packed.size());
        auto picture = std::make_unique<CVyDib>();
        if (length <= 0 || !picture->FromBmpImage(image.data(), size_t(length))) {
            stream.SetError();
            return false;
        }
        picture_ = std::move(picture);
        SetFlags(Flags() | kImageFound | kImageLoaded);
        MarkDrawingModified();
    }
    if (stream.FileVersion() >= 61) {
        transparent_ = stream.ReadInt1() != 0;
        transparentColor_ = static_cast<uint32_t>(stream.ReadInt4());
        ApplyTransparency();
    }
    return !stream.Failed();
}

} // namespace kx
