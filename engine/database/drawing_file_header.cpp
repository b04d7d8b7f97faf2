// The start of the native drawing record: the signature with the format version, and the preview
// picture the host hands over, zlib-packed.
#include "database/drawing.h"
#include "database/drawing_file.h"

#include "foundation/lang_tables.h"
#include "foundation/vy_stream.h"
#include "foundation/zlib_buffer.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace kx {

namespace drawing_file_header_detail {

// The eight bytes are "KXD", four version digits and a closing zero. Writer and reader both move
// all eight, so another size would shift every field that follows.
constexpr size_t kSignatureSize = 8;
constexpr int kPreviewLevel = 6;

} // namespace drawing_file_header_detail

std::u16string_view ReadRefusalText(int resultCode)
{
    switch (resultCode) {
    case kResultOldVersion:
        return GetLangText(u"ERR_OLDVERSION");
    case kResultNotDrawing:
        return GetLangText(u"ERR_NOTDRAWING");
    default:
        return {};
    }
}

bool KxDbDrawing::WriteSignature(CVyStream& stream, int version)
{
    char signature[drawing_file_header_detail::kSignatureSize] = {};
    // Version 63 becomes "KXD0063". The version must stay within 0 to 9999, as a fifth digit would
    // not fit before the closing zero.
    std::snprintf(signature, sizeof signature, "KXD%04d", version);
    char label[32];
    std::snprintf(label, sizeof label, "Format Signature (%s)", signature);
    stream.WriteData(signature, sizeof signature, label);
    return !stream.Failed();
}

bool KxDbDrawing::ReadSignature(CVyStream& stream)
{
    using namespace drawing_file_header_detail;
    char signature[kSignatureSize] = {};
    if (!stream.ReadData(signature, sizeof signature))
        return false;
    if (std::memcmp(signature, "KXD", 3) != 0) {
        stream.SetResultCode(kResultNotDrawing);
        return false;
    }
    int version = 0;
    // The digits sit at indexes 3 to 6: "0063" builds up as 0, 0, 6, 63. Any other character
    // counts as 0, so "00x5" gives 5 and is then refused as too old.
    for (int i = 3; i < 7; ++i)
        version = version * 10 + (signature[i] >= '0' && signature[i] <= '9' ? signature[i] - '0' : 0);
    if (version <= kOldestRefusedVersion) {
        stream.SetResultCode(kResultOldVersion);
        return false;
    }
    // The stream learns the version only once both checks have passed; a refused file leaves a
    // result code instead.
    stream.SetFileVersion(version);
    return true;
}

void WritePreview(CVyStream& stream, const uint8_t* preview, uint32_t length)
{
    // The output buffer is exactly as long as the preview, which caps the packed size. A null or
    // zero-length preview leaves it empty and takes the -1 path without compressing.
    std::vector<uint8_t> packed(preview ? length : 0);
    const int64_t packedLength = packed.empty()
        ? -1
        : CompressBuffer(drawing_file_header_detail::kPreviewLevel, packed.size(), packed.data(), preview, length);
    // A preview that does not pack into its own length is left out.
    if (packedLength <= 0) {
        // The zero must still be written, because SkipPreview reads a size in every case.
        stream.WriteInt4(0, "Size of Preview Image");
        return;
    }
    stream.WriteInt4(static_cast<int32_t>(packedLength), "Size of Preview Image");
    stream.WriteData(packed.data(), size_t(packedLength), "Data of Preview Image");
}

bool SkipPreview(CVyStream& stream)
{
    const int32_t size = stream.ReadInt4();
    std::vector<uint8_t> preview;
    // The bytes are read into a throwaway buffer just to move the stream on; a zero or negative
    // size has none to pass.
    if (size >= 1)
        stream.ReadData(preview, size_t(size));
    return !stream.Failed();
}

} // namespace kx
