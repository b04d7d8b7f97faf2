// Recent-files lists from outside: any bytes read as the list file. Whatever names the load kept,
// even from a list it could not read to the end, are written back over the file and read again as
// the same names.
#include "database/recent_files.h"
#include "foundation/engine_context.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace recent_files_fuzz_detail {
std::vector<std::u16string> Names()
{
    std::vector<std::u16string> names;
    for (size_t i = 0; i < kx::RecentFileCount(); ++i)
        names.push_back(kx::RecentFileAt(i));
    return names;
}
} // namespace recent_files_fuzz_detail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace recent_files_fuzz_detail;
    static ScratchFolder scratch;
    const std::u16string path =
        scratch.Write("Kadrix.mru", std::string_view(reinterpret_cast<const char*>(data), size)).u16string();

    kx::ResetEngineContext();
    kx::LoadRecentFiles(path);
    const std::vector<std::u16string> names = Names();
    if (!kx::SaveRecentFiles() || !kx::LoadRecentFiles(path) || Names() != names)
        std::abort();
    return 0;
}
