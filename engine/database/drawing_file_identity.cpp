// Reading the start of a native binary drawing file: signature, packed preview, GUID, comment and
// user integers, each field bounded by what the file really holds.
#include "database/drawing_file_identity.h"

#include "foundation/path_text.h"
#include "foundation/plugin_list.h"
#include "foundation/vy_stream.h"
#include "foundation/zlib_buffer.h"
#include "platform/core/ascii_case.h"
#include "platform/core/guid.h"
#include "platform/core/native_path.h"
#include "platform/core/outside_file.h"

#include <cstring>
#include <vector>

namespace kx {

namespace drawing_file_identity_detail {

constexpr int kNewestVersion = 63;
constexpr int kFirstVersionWithGuid = 34;
constexpr int kFirstVersionWithComment = 46;
// Fewer units than these, terminator included.
constexpr size_t kGuidCapacity = 40;
constexpr size_t kCommentCapacity = 4091;

using KxPlugPreviewEntry = int (*)(const char16_t* path, void* memory, int capacity);

bool IsNativeBinary(std::u16string_view path)
{
    return platform::EqualsIgnoringAsciiCase(GetFileExt(path), u"kxd");
}

// The format version of a native signature, 0 when the bytes are none.
int ReadVersion(CVyStream& stream)
{
    char signature[8] = {};
    if (!stream.ReadData(signature, sizeof signature) || std::memcmp(signature, "KXD", 3) != 0)
        return 0;
    int version = 0;
    for (int i = 3; i < 7; ++i) {
        if (signature[i] < '0' || signature[i] > '9')
            return 0;
        version = version * 10 + (signature[i] - '0');
    }
    return version <= kNewestVersion ? version : 0;
}

// The stream opened on the file, past a signature whose version is at least the given one; 0 when not.
int OpenAt(CVyStream& stream, std::u16string_view path, int oldestVersion)
{
    stream.Init();
    stream.SetFileForm(true);
    if (!stream.Open(path, false))
        return 0;
    const int version = ReadVersion(stream);
    return version >= oldestVersion ? version : 0;
}

int64_t PluginPreview(std::u16string_view path, uint8_t* buffer, size_t capacity)
{
    KxPlugFileIO* plugin = FindPluginForExt(kPluginImport, GetFileExt(path));
    auto preview = plugin ? plugin->library.Bind<KxPlugPreviewEntry>("KxPlug_GetPreview") : nullptr;
    // A pipe or a device chosen in a file dialog would keep the plug-in waiting, or reading, for ever.
    if (!preview || platform::IsNoOrdinaryFile(platform::NativePath(path)))
        return 0;
    const std::u16string terminated(path);
    return preview(terminated.c_str(), buffer, capacity > INT32_MAX ? INT32_MAX : int(capacity));
}

} // namespace drawing_file_identity_detail

int64_t ExtractFilePreview(std::u16string_view path, uint8_t* buffer, size_t capacity)
{
    using namespace drawing_file_identity_detail;
    if (!IsNativeBinary(path))
        return PluginPreview(path, buffer, capacity);
    CVyStream stream;
    int64_t result = 0;
    if (OpenAt(stream, path, 1)) {
        const int32_t size = stream.ReadInt4();
        std::vector<uint8_t> packed;
        if (!stream.Failed() && size > 0 && stream.ReadData(packed, size_t(size)))
            result = buffer ? UncompressBuffer(capacity, buffer, packed.data(), packed.size()) : -1;
    }
    stream.Close();
    return result;
}

bool ExtractFileInfo(std::u16string_view path, KxDrawingFileIdentity& identity)
{
    using namespace drawing_file_identity_detail;
    identity = {};
    if (!IsNativeBinary(path))
        return false;
    CVyStream stream;
    const int version = OpenAt(stream, path, kFirstVersionWithGuid);
    const int32_t previewSize = version ? stream.ReadInt4() : 0;
    std::vector<uint8_t> preview;
    char16_t guid[kGuidCapacity] = {};
    const bool read = version && !stream.Failed() &&
        (previewSize <= 0 || stream.ReadData(preview, size_t(previewSize))) && stream.ReadText(guid, kGuidCapacity);
    if (read) {
        if (platform::ParseGuid(guid))
            identity.guid = guid;
        std::vector<char16_t> comment(kCommentCapacity);
        if (version >= kFirstVersionWithComment && stream.ReadText(comment.data(), comment.size())) {
            identity.comment = comment.data();
            identity.user1 = stream.ReadInt4();
            identity.user2 = stream.ReadInt4();
        }
    }
    stream.Close();
    return read;
}

} // namespace kx
