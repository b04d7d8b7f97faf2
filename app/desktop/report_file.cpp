/*
 * Manages the life of the report's stream: Open replaces it, Close drops it, and Show closes it
 * before handing the file over.
 */
#include "app/desktop/report_file.h"

#include "app/desktop/tools.h"

#include "platform/core/utf.h"

#include <filesystem>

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
    // Opening for reading as well keeps the existing text, and ate starts at its end. That mode
    // fails on a missing file, so the truncating one, which creates it, is used then.
    const auto mode = std::ios::out | (exists && append ? std::ios::in | std::ios::ate : std::ios::trunc);
    stream = std::make_unique<std::fstream>(path, mode);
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
