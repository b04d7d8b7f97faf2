// Language files: any bytes, read in replace and in update mode. A table read whole must write back
// and read again to the same records.
#include "foundation/lang_file.h"
#include "foundation/lang_tables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace language_file_fuzz_detail {
std::u16string Flatten(const kx::CVyLangTable& table)
{
    std::u16string all = table.Name();
    for (const kx::CVyLangStr* entry = table.FirstEntry(); entry; entry = entry->NextEntry())
        all += u'\n' + entry->Key() + u'=' + entry->Text();
    return all;
}
} // namespace language_file_fuzz_detail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace language_file_fuzz_detail;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    kx::CVyLangTable updated;
    updated.Append(u"YES", u"Yes");
    kx::ReadLangFile(updated, false, bytes);

    kx::CVyLangTable table;
    if (!kx::ReadLangFile(table, true, bytes))
        return 0;
    std::string written;
    kx::CVyLangTable again;
    if (!kx::WriteLangFile(table, false, written) || !kx::ReadLangFile(again, true, written) ||
        Flatten(again) != Flatten(table) || again.languageNumber != table.languageNumber)
        __builtin_trap();
    return 0;
}
