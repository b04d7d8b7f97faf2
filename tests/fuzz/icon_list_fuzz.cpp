// Icon list documents from the icon server: every anchor gives at most one address, and every
// address, relative references included, is a full address with a scheme.
#include "app/kml/icon_list.h"

#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string document = platform::AnsiToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto addresses = ParseIconList(document, u"http://icons.test:8080/images/KML/liste_img.txt");
    const std::u16string lowered = platform::AsciiLowered(document);
    size_t anchors = 0;
    for (size_t at = 0; (at = lowered.find(u"<a", at)) != std::u16string::npos; at += 2)
        ++anchors;
    if (addresses.size() > anchors)
        std::abort();
    for (const std::u16string& address : addresses)
        if (address.find(u"://") == std::u16string::npos)
            std::abort();
    return 0;
}
