#pragma once
// "Lineweight Settings": the drawing's current lineweight, the unit lineweights are listed in,
// whether they are displayed, the default lineweight and the display scale. Display, default and
// scale show in the drawing at once; Cancel takes them back.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kLineweightTemplate[] = u"1931";
namespace lineweight_id {
inline constexpr int List = 101, Millimetres = 102, Inches = 103, Default = 104, Display = 105, Scale = 106,
                     Current = 107, Apply = 108, ListGroup = 121, UnitsGroup = 122, DefaultLabel = 123,
                     ScaleGroup = 124, Min = 125, Max = 126, Help = 9;
}

// True after OK, which also sets the drawing's current lineweight to the one chosen. The parent is
// repainted afterwards.
bool LineweightDialog(KxDbDrawing& drawing, platform::Window* parent);

} // namespace kx
