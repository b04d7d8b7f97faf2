// A drawing file's preview picture and identity for a host's file list, read without loading it.
#include "database/drawing_file_identity.h"
#include "engine/api/export_frame.h"

#include <string_view>

using namespace kx;

namespace file_preview_exports_detail {

// The host's GUID buffer holds at least 39 units, its comment buffer 4090: texts are cut to fit.
constexpr size_t kGuidBuffer = 39;
constexpr size_t kCommentBuffer = 4090;

} // namespace file_preview_exports_detail

extern "C" {

int kxExtractPreview(const KxChar* fileName, KxHandle memory, int capacity)
{
    if (!fileName || capacity < 0)
        return 0;
    return int(ExtractFilePreview(fileName, static_cast<uint8_t*>(memory), size_t(capacity)));
}

int kxExtractFileInfo(const KxChar* fileName, KxChar* guidText, KxChar* comment, int* user1, int* user2)
{
    using namespace file_preview_exports_detail;
    KxDrawingFileIdentity identity;
    const bool read = fileName && ExtractFileInfo(fileName, identity);
    CopyText(identity.guid, guidText, kGuidBuffer);
    CopyText(identity.comment, comment, kCommentBuffer);
    if (user1)
        *user1 = identity.user1;
    if (user2)
        *user2 = identity.user2;
    return read ? 1 : 0;
}

} // extern "C"
