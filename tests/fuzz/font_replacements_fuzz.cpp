// Font replacement files from outside: any bytes read as the file, which is then written back and
// read again twice. A line longer than the reader's piece is read in pieces, so the first write may
// still shorten a pair; from then on what was written must read back as the same pairs.
#include "foundation/engine_context.h"
#include "foundation/font_replacements.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace font_replacements_fuzz_detail {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// Writes the pairs held to the file they came from and reads that file again.
Pairs SavedAndReread(const std::u16string& path)
{
    if (!kx::SaveFontReplacements())
        std::abort();
    kx::LoadFontReplacements(path);
    Pairs pairs;
    for (const kx::CVyObject* member = kx::FontReplacements().Head(); member; member = member->Next()) {
        const auto& pair = *static_cast<const kx::KxRepFont*>(member);
        if (pair.name.empty() || pair.replacement.empty())
            std::abort();
        pairs.emplace_back(pair.name, pair.replacement);
    }
    return pairs;
}

} // namespace font_replacements_fuzz_detail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace font_replacements_fuzz_detail;
    static ScratchFolder scratch;
    const std::u16string path =
        scratch.Write("Kadrix.fmp", std::string_view(reinterpret_cast<const char*>(data), size)).u16string();

    kx::ResetEngineContext();
    kx::LoadFontReplacements(path);
    const Pairs written = SavedAndReread(path);
    if (SavedAndReread(path) != written)
        std::abort();
    return 0;
}
