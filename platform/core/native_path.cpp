/*
 * Converts paths between UTF-16 text and the file system's own form, and finds where a file name
 * starts.
 */
#include "platform/core/native_path.h"

#include "platform/core/utf.h"

#include <algorithm>

namespace platform {

std::filesystem::path NativePath(std::u16string_view path)
{
    std::u16string slashed(path);
    std::replace(slashed.begin(), slashed.end(), u'\\', u'/');
    return std::filesystem::path(Utf16ToUtf8(slashed));
}

std::u16string PathText(const std::filesystem::path& path)
{
    return Utf8ToUtf16(path.string());
}

std::size_t FileNameStart(std::u16string_view path)
{
    // "C:\dir\a.txt" gives 7; a path ending in a separator gives its own length, an empty name.
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string_view::npos ? 0 : separator + 1;
}

} // namespace platform
