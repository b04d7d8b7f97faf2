#pragma once
// The page setup dialog: the paper size (a sheet of the built-in table or one of the user's own) and
// the orientation of a paper layout.
namespace platform {
class Window;
}

namespace kx {

struct KxPaperSize;

inline constexpr char16_t kPageTemplate[] = u"1967";
namespace page_id {
inline constexpr int SizeGroup = 103, Size = 104, WidthLabel = 105, Width = 106, HeightLabel = 107, Height = 108,
                     OrientationGroup = 109, Portrait = 110, Landscape = 111, Help = 9;
}

// True after OK with the record updated: a sheet of the table takes its sizes from the table, a size
// of the user's own keeps the smaller side as the width; the orientation comes from the radios.
// Cancel leaves the record as it was. The position is kept while the engine is loaded.
bool PageDialog(KxPaperSize& paper, platform::Window* parent);

} // namespace kx
