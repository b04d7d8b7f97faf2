// KML style files from outside: any bytes read as a style file. The grouping and the styles of a
// kind and of the file's first section read without fault, and once saved into a new file
// they read back unchanged, however the file escaped or spelt them. The file's text is taken in
// memory, the path every read and write of the file goes through, so that no disk slows the run.
// Work that is the same for every input is done once.
#include "app/kml/kml_style_file.h"
#include "platform/core/code_page.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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

// The kind's style in the file, once saved into a new file, reads back unchanged.
void CheckRoundTrip(const platform::IniDocument& file, const std::u16string& kind)
{
    KmlRowStyle style;
    ReadKmlRowStyle(file, kind, u"Calque", style);
    // Blanks around texts and quotes about them are the file's own: a first save settles them.
    const KmlRowStyle settled = SavedAndRead(kind, style);
    if (SavedAndRead(kind, settled) != settled)
        std::abort();
}

const std::u16string kRoutes = u"LRoutes";

// The routes' style as a file without their section gives it; its round trip is the same for every
// such input, so it is checked once.
const KmlRowStyle& RoutesDefault()
{
    static const KmlRowStyle style = [] {
        const platform::IniDocument empty;
        CheckRoundTrip(empty, kRoutes);
        KmlRowStyle read;
        ReadKmlRowStyle(empty, kRoutes, u"Calque", read);
        return read;
    }();
    return style;
}

} // namespace kml_style_file_fuzz

using namespace kml_style_file_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::IniDocument file = platform::IniDocument::Parse(bytes);
    ReadKmlGrouping(file);
    KmlRowStyle routes;
    ReadKmlRowStyle(file, kRoutes, u"Calque", routes);
    if (routes != RoutesDefault())
        CheckRoundTrip(file, kRoutes);
    // The first bracketed name, however the file escaped or spelt it.
    const size_t open = bytes.find('['), close = bytes.find(']', open == bytes.npos ? 0 : open);
    if (open != bytes.npos && close != bytes.npos)
        CheckRoundTrip(file, KniUnescaped(platform::AnsiToUtf16(bytes.substr(open + 1, close - open - 1))));
    return 0;
}
