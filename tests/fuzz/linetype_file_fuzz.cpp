// Linetype files from outside: any bytes looked up for a few names, and every definition found
// parsed into elements, which must stay within what a linetype holds.
#include "database/linetype_definition.h"
#include "database/linetype_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (std::u16string_view name : {u"BORDER", u"gas_line", u"", u"TRACKS"}) {
        std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
        if (!file)
            return 0;
        kx::LinetypeFileEntry entry;
        kx::LinetypeFileResult result = kx::ReadLinetypeEntry(file, name, entry);
        std::fclose(file);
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
