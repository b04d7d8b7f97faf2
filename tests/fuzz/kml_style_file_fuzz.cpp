// KML style files from outside: any bytes read as a style file. The grouping and the styles of a
// kind and of the file's first section read without fault, and once saved into a new file
// they read back unchanged, however the file escaped or spelt them. The file's text is taken in
// memory, the path every read and write of the file goes through, so that no disk slows the run.
#include "app/kml/kml_style_file.h"
#include "platform/core/code_page.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace kml_style_file_fuzz {

// The style of the kind written into a fresh file's text and read back from its bytes.
KmlRowStyle SavedAndRead(const std::u16string& kind, const KmlRowStyle& style)
{
    platform::IniDocument copy;
    if (!WriteKmlRowStyle(copy, kind, u"Calque", style))
        std::abort();
    KmlRowStyle read;
    ReadKmlRowStyle(platform::IniDocument::Parse(copy.Serialize()), kind, u"Autre", read);
    return read;
}

} // namespace kml_style_file_fuzz

using namespace kml_style_file_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::IniDocument file = platform::IniDocument::Parse(bytes);
    ReadKmlGrouping(file);
    std::vector<std::u16string> kinds = {u"LRoutes"};
    const size_t open = bytes.find('['), close = bytes.find(']', open == bytes.npos ? 0 : open);
    if (open != bytes.npos && close != bytes.npos)
        kinds.push_back(KniUnescaped(platform::AnsiToUtf16(bytes.substr(open + 1, close - open - 1))));
    for (const std::u16string& kind : kinds) {
        KmlRowStyle style;
        ReadKmlRowStyle(file, kind, u"Calque", style);
        // Blanks around texts and quotes about them are the file's own: a first save settles them.
        const KmlRowStyle settled = SavedAndRead(kind, style);
        if (SavedAndRead(kind, settled) != settled)
            std::abort();
    }
    return 0;
}
