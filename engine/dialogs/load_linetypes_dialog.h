#pragma once
// "Load Linetypes": the definitions of a linetype file (*.lin), of which the marked ones are added to
// the drawing; one the drawing has already is reloaded after asking.
#include <string>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
class KxDbLinetype;

inline constexpr char16_t kLoadLinetypesTemplate[] = u"1926";
namespace load_linetypes_id {
inline constexpr int Grid = 105, File = 111, Path = 112, Available = 113, Help = 9;
}

// True when at least one linetype was added or reloaded. reloaded: an existing linetype took a new
// definition; last: the last linetype added, or reloaded on an answer to the question. When the
// engine's linetype file does not exist the user picks one first (none: false at once).
bool LoadLinetypesDialog(platform::Window* parent, KxDbDrawing& drawing, bool& reloaded, KxDbLinetype*& last);

} // namespace kx
