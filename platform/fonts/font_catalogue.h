#pragma once
// The installed-font catalogue on fontconfig. Stands in for the Windows font registry key
// ("...\CurrentVersion\Fonts"), the shell's fonts folder and the GDI font mapper that turns a face
// name, weight and italic flag into a font file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One face of an installed font file.
struct InstalledFace {
    std::u16string family;   // "DejaVu Sans"
    std::u16string style;    // "Bold Oblique"
    std::u16string fullName; // "DejaVu Sans Bold Oblique", the name the Windows registry lists
    std::string file;        // absolute path, UTF-8
    int indexInFile = 0;     // face index inside a collection (.ttc)
    std::uint64_t fileSize = 0;
    int weight = 400;    // OpenType/Windows scale: 400 regular, 700 bold
    bool italic = false; // italic or oblique
};

// The faces Windows programs name that do not exist here; all of them become "DejaVu Sans".
inline constexpr std::u16string_view kWindowsStandInFamily = u"DejaVu Sans";
// The face and pixel height of the Windows default GUI font (8 points at 96 dots per inch).
inline constexpr std::u16string_view kDefaultGuiFaceName = u"MS Shell Dlg";
inline constexpr int kDefaultGuiFontHeight = -11;

// Every installed scalable face, sorted by family, then weight, then italic, then file.
std::vector<InstalledFace> ListInstalledFaces();

// The installed face that best answers a face name (case-insensitive, as Windows compares them),
// a weight (0 means regular) and an italic flag. Like the Windows font mapper it always picks a
// face when any is installed: an unknown name gives the default family. "Tahoma", "MS Sans Serif",
// "MS Shell Dlg" and "MS Shell Dlg 2" map to DejaVu Sans. None only when no font is installed.
std::optional<InstalledFace> ResolveFace(std::u16string_view faceName, int weight = 0, bool italic = false);

} // namespace platform
