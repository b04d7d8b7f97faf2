#pragma once
// The Linetype Manager: the drawing's linetypes with their pattern lengths, scales, reference counts
// and definitions; it loads more from a linetype file, deletes (on OK) and undeletes, sets the current
// linetype, renames, rescales and describes in place, and previews the linetype of the current row.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kLinetypesTemplate[] = u"1925";
namespace linetypes_id {
inline constexpr int Load = 101, Delete = 102, SetCurrent = 103, CurrentLine = 104, Grid = 105, Preview = 106, Ok = 901,
                     Help = 9;
}
namespace linetype_column {
inline constexpr int Status = 0, Name = 1, Length = 2, Scale = 3, Refs = 4, Description = 5, Format = 6;
}

// True after OK, which removes the linetypes marked deleted (and regenerates the views when a
// linetype was reloaded). Loads, renames, scales and the current linetype land at once.
bool LinetypesDialog(platform::Window* parent, KxDbDrawing& drawing);

} // namespace kx
