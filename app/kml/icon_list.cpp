/*
 * Collects the link targets of an HTML listing and completes each to a full address. ParseIconList
 * finds them by plain text search, and Joined resolves each against the address of the list, using
 * ServerOf for references that start at the root.
 */
#include "app/kml/icon_list.h"

#include "platform/core/ascii_case.h"

namespace icon_list_detail {

std::u16string Joined(std::u16string_view reference, std::u16string_view listAddress)
{
    if (reference.find(u"://") != std::u16string_view::npos)
        return std::u16string(reference);
    if (!reference.empty() && (reference.front() == u'/' || reference.front() == u'\\'))
        return std::u16string(ServerOf(listAddress)) + std::u16string(reference);
    // Keeps the list's folder with its slash: icons/index.html and a.png give icons/a.png. Without
    // a slash, npos + 1 wraps to 0 and the reference stands alone.
    return std::u16string(listAddress.substr(0, listAddress.rfind(u'/') + 1)) + std::u16string(reference);
}

} // namespace icon_list_detail

std::u16string_view ServerOf(std::u16string_view address)
{
    const size_t scheme = address.find(u"://");
    if (scheme == std::u16string_view::npos)
        return {};
    // The search starts behind "://" so that its slashes do not count; without a later one the
    // whole address is the server. The result is a view into the argument and must not outlive its
    // text.
    return address.substr(0, address.find(u'/', scheme + 3));
}

std::vector<std::u16string> ParseIconList(std::u16string_view document, std::u16string_view listAddress)
{
    // Tags and attribute names are searched without regard to case; the references keep theirs.
    const std::u16string lowered = platform::AsciiLowered(document);
    // ASCII lowering keeps the length, so positions found here also cut the original document.
    const std::u16string_view text = lowered;
    std::vector<std::u16string> addresses;
    size_t at = 0;
    while ((at = text.find(u"<a", at)) != std::u16string_view::npos) {
        const size_t href = text.find(u"href=", at + 2);
        if (href == std::u16string_view::npos)
            break;
        size_t start = href + 5;
        if (start < text.size() && text[start] == u'"')
            ++start;
        const size_t quote = text.find(u'"', start), close = text.find(u'>', start);
        // Without both ends here, no later anchor has them either.
        if (quote == std::u16string_view::npos || close == std::u16string_view::npos)
            break;
        // The nearer end wins, so an unquoted reference stops at its '>'.
        const size_t end = std::min(quote, close);
        addresses.push_back(icon_list_detail::Joined(document.substr(start, end - start), listAddress));
        at = end;
    }
    return addresses;
}
