// Linetype files from outside: any bytes looked up for a few names, and every definition found
// parsed into elements, which must stay within what a linetype holds.
#include "database/linetype_definition.h"
#include "database/linetype_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::u16string_view name : {u"BORDER", u"gas_line", u"", u"TRACKS"}) {
        kx::LinetypeFileEntry entry;
        kx::LinetypeFileResult result = kx::ReadLinetypeEntry(text, name, entry);
        if (result != kx::LinetypeFileResult::Found)
            continue;
        if (entry.definition.size() > kx::kMaxLinetypeFileLine)
            std::abort();
        kx::KxLinetypeElements elements;
        if (kx::ParseLinetypeDefinition(entry.definition, elements) &&
            (elements.count < 1 || elements.count > kx::KxLinetypeElements::kMaxCount))
            std::abort();
    }
    return 0;
}
