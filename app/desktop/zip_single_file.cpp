/*
 * Packs one regular file into a new ZIP archive through libzip and tells the user when that fails.
 * Adding the entry just registers the source; its data is read and compressed in zip_close, so
 * success is known from that call alone.
 */
#include "app/desktop/zip_single_file.h"

#include "app/desktop/info_message.h"
#include "platform/core/utf.h"

#include <filesystem>
#include <zip.h>

namespace zip_single_file_detail {

std::filesystem::path PathOf(const std::u16string& name)
{
    return std::filesystem::path(platform::Utf16ToUtf8(name));
}

} // namespace zip_single_file_detail

bool ZipSingleFile(const std::u16string& source, const std::u16string& archive, const std::u16string& entryName)
{
    using namespace zip_single_file_detail;
    const auto sourcePath = PathOf(source);
    if (!std::filesystem::is_regular_file(sourcePath)) {
        ShowInfoMessage(u"Fichier '" + source + u"' inconnu", u"");
        return false;
    }
    // The library writes a temporary file and renames it over the archive when it closes, so a
    // failure leaves any earlier archive as it was.
    int error = 0;
    // ZIP_TRUNCATE ignores the entries of an existing archive, so the new one holds just this
    // file.
    zip_t* zip = zip_open(PathOf(archive).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    bool written = false;
    const std::string entryText = entryName.empty() ? sourcePath.filename().string() : platform::Utf16ToUtf8(entryName);
    if (zip) {
        zip_source_t* data = zip_source_file(zip, sourcePath.c_str(), 0, 0); // 0: to the end
        const zip_int64_t entry =
            data ? zip_file_add(zip, entryText.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        // A successful zip_file_add takes over the source; after a failed one it still belongs to
        // this function.
        if (entry < 0 && data)
            zip_source_free(data);
        // zip_close comes last because it frees the handle when it succeeds; after any failure in
        // this chain the handle is still open and has to be discarded.
        written = entry >= 0 && zip_set_file_compression(zip, entry, ZIP_CM_DEFLATE, 0) == 0 && zip_close(zip) == 0;
        if (!written)
            zip_discard(zip);
    }
    if (!written)
        ShowInfoMessage(u"Archive '" + archive + u"' non écrite", u"");
    return written;
}
