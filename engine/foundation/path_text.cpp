/*
 * Cuts paths into folder, file name and extension and joins a folder to a name, working on the
 * text alone without looking at the disk. The splits start from the last separator of either kind.
 * Results are strings of their own, so they outlive the views passed in.
 */
#include "foundation/path_text.h"

#include "platform/core/ascii_case.h"

#include <algorithm>

namespace kx {

namespace path_text_detail {
constexpr size_t kMaxExtension = 5;
// Bare names keep an extension longer than this.
constexpr size_t kBareNameDotSearch = 5;

// Gives npos for a bare name; callers must test for it before they add 1 to reach the name.
size_t LastSeparator(std::u16string_view path)
{
    return path.find_last_of(u"\\/");
}
} // namespace path_text_detail

bool IsPathSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

bool HasPathSeparator(std::u16string_view path)
{
    return path_text_detail::LastSeparator(path) != std::u16string_view::npos;
}

std::u16string GetFileExt(std::u16string_view path)
{
    if (path.size() <= 2)
        return {};
    // Only the file name is searched: a dot in a folder name is no extension.
    size_t separator = path_text_detail::LastSeparator(path);
    size_t nameStart = separator == std::u16string_view::npos ? 0 : separator + 1;
    size_t dot = path.find_last_of(u'.');
    if (dot == std::u16string_view::npos || dot < nameStart)
        return {};
    // A name that ends in a dot gives an empty extension, since substr may start at the very end
    // of the text.
    return platform::AsciiLowered(path.substr(dot + 1, path_text_detail::kMaxExtension));
}

std::u16string GetFileDir(std::u16string_view path, bool keepSeparator)
{
    size_t separator = path_text_detail::LastSeparator(path);
    if (separator == std::u16string_view::npos)
        return {};
    // "a/b.kxd" gives "a/" or "a"; "/x" gives "/" or an empty text.
    return std::u16string(path.substr(0, keepSeparator ? separator + 1 : separator));
}

std::u16string GetFileTitle(std::u16string_view path, bool keepExtension)
{
    size_t separator = path_text_detail::LastSeparator(path);
    if (separator != std::u16string_view::npos) {
        std::u16string_view title = path.substr(separator + 1);
        // When the title has no dot, npos as the length keeps all of it.
        if (!keepExtension)
            title = title.substr(0, title.find_last_of(u'.'));
        return std::u16string(title);
    }
    if (keepExtension)
        return std::u16string(path);
    // For "plan.kxd" the last five characters are "n.kxd" with the dot at 1, so the cut falls at 8
    // - 5 + 1 = 4 and leaves "plan". Shorter names are searched whole.
    size_t searched = std::min(path.size(), path_text_detail::kBareNameDotSearch);
    size_t dot = path.substr(path.size() - searched).find_last_of(u'.');
    if (dot == std::u16string_view::npos)
        return std::u16string(path);
    return std::u16string(path.substr(0, path.size() - searched + dot));
}

std::u16string JoinFolderAndName(std::u16string_view folder, std::u16string_view name)
{
    if (HasPathSeparator(name))
        return std::u16string(name);
    std::u16string path(folder);
    path += u'/';
    path += name;
    return path;
}

} // namespace kx
