/*
 * Manages a text report written through a file stream, and packs a single file into a zip archive.
 * Showing a report closes its stream first, so buffered lines reach the file before the viewer
 * reads it.
 */
#include "app/shell/report_file.h"

#include "app/shell/tools.h"

#include "platform/core/utf.h"

#include <filesystem>
#include <zip.h>

namespace report_file_detail {

std::filesystem::path PathOf(const std::u16string& name)
{
    return std::filesystem::path(platform::Utf16ToUtf8(name));
}

} // namespace report_file_detail

bool cRapport::Open(const std::u16string& name)
{
    Close();
    const auto path = report_file_detail::PathOf(name);
    const bool exists = std::filesystem::exists(path);
    // Adding the input flag keeps the old content, which output alone would empty, but it needs an
    // existing file, hence the test above.
    const auto mode = std::ios::out | (exists && append ? std::ios::in | std::ios::ate : std::ios::trunc);
    stream = std::make_unique<std::fstream>(path, mode);
    // On failure no stream is left, and fileName still holds the last file opened.
    if (!*stream) {
        stream.reset();
        return false;
    }
    fileName = name;
    return true;
}

void cRapport::Close()
{
    stream.reset();
}

void cRapport::Show()
{
    Close();
    OpenWithViewer(fileName);
}

bool ZipSingleFile(const std::u16string& source, const std::u16string& archive)
{
    using namespace report_file_detail;
    const auto sourcePath = PathOf(source);
    if (!std::filesystem::is_regular_file(sourcePath)) {
        ShowInfoMessage(u"Fichier '" + source + u"' inconnu", u"");
        return false;
    }
    // The library writes a temporary file and renames it over the archive when it closes, so a
    // failure leaves any earlier archive as it was.
    int error = 0;
    zip_t* zip = zip_open(PathOf(archive).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    bool written = false;
    if (zip) {
        zip_source_t* data = zip_source_file(zip, sourcePath.c_str(), 0, 0); // 0: to the end
        const zip_int64_t entry =
            data ? zip_file_add(zip, sourcePath.filename().c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        // Once added, the source belongs to the archive; it is freed here only when the add
        // failed.
        if (entry < 0 && data)
            zip_source_free(data);
        // The file is read and compressed during zip_close. If that fails the handle stays open,
        // so it is discarded below.
        written = entry >= 0 && zip_set_file_compression(zip, entry, ZIP_CM_DEFLATE, 0) == 0 && zip_close(zip) == 0;
        if (!written)
            zip_discard(zip);
    }
    if (!written)
        ShowInfoMessage(u"Archive '" + archive + u"' non écrite", u"");
    return written;
}
