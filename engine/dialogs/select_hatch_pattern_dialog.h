#pragma once
// The "Select Hatch Pattern" dialog: the pattern of a hatch chosen from the engine's pattern file,
// with a preview, for the property window's pattern row.
#include <string>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kSelectHatchPatternTemplate[] = u"1945";
namespace select_hatch_pattern_id {
inline constexpr int File = 101, FileLabel = 102, PickFile = 103, PatternLabel = 104, PreviewLabel = 106, Preview = 107,
                     Patterns = 120, Help = 9;
}

// name holds the current pattern's name on entry: the pattern of that name (any letter case) is
// selected, else the first item. On OK it holds the chosen pattern's name ("SOLID" for the solid
// item, at most 63 characters) and the answer is true; otherwise it is left as it was. The drawing
// gives the view colours and is the Help context.
bool SelectHatchPatternDialog(platform::Window* parent, KxDbDrawing* drawing, std::u16string& name);

} // namespace kx
