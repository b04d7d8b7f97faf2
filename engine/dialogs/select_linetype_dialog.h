#pragma once
// The "Select Linetype" dialog: one linetype of the drawing (ByLayer and ByBlock not offered),
// picked in a list with a preview of the row reached.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
class KxDbLinetype;

inline constexpr char16_t kSelectLinetypeTemplate[] = u"1927";
namespace select_linetype_id {
inline constexpr int Grid = 102, Preview = 103, Ok = 901, Help = 9;
}

// True after OK with the linetype last clicked (else the caller's) written to linetype; false, and
// linetype unchanged, otherwise. The parent is repainted afterwards.
bool SelectLinetypeDialog(platform::Window* parent, KxDbDrawing& drawing, KxDbLinetype*& linetype);

} // namespace kx
