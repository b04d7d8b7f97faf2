// KML style files from outside: any bytes read as a style file. The grouping and the styles of a
// kind and of the file's first section read without fault, and once saved into a new file
// they read back unchanged, however the file escaped or spelt them.
#include "app/kml/kml_style_file.h"
#include "platform/core/code_page.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kml_style_file_fuzz {

// The style of the kind written into a fresh file and read back.
KmlRowStyle SavedAndRead(const ScratchFolder& scratch, const std::u16string& kind, const KmlRowStyle& style)
{
    std::filesystem::remove(scratch.Path("copie.kni"));
    KmlStyleFile copy(scratch.WidePath("copie.kni"));
    if (!copy.WriteRowStyle(kind, u"Calque", style))
        std::abort();
    KmlRowStyle read;
    copy.ReadRowStyle(kind, u"Autre", read);
    return read;
}

} // namespace kml_style_file_fuzz

using namespace kml_style_file_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder scratch;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scratch.Write("entree.kni", bytes);
    const KmlStyleFile file(scratch.WidePath("entree.kni"));
    file.ReadGrouping();
    std::vector<std::u16string> kinds = {u"LRoutes"};
    const size_t open = bytes.find('['), close = bytes.find(']', open == bytes.npos ? 0 : open);
    if (open != bytes.npos && close != bytes.npos)
        kinds.push_back(KniUnescaped(platform::AnsiToUtf16(bytes.substr(open + 1, close - open - 1))));
    for (const std::u16string& kind : kinds) {
        KmlRowStyle style;
        file.ReadRowStyle(kind, u"Calque", style);
        // Blanks around texts and quotes about them are the file's own: a first save settles them.
        const KmlRowStyle settled = SavedAndRead(scratch, kind, style);
        if (SavedAndRead(scratch, kind, settled) != settled)
            std::abort();
    }
    return 0;
}
