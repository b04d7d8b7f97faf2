#pragma once
// The print dialog: the printer, the printed area, the scale (typed, or fitted to the paper), the
// offset on the paper (typed, or centred), copies and black-only printing of one view. It edits the
// view's print settings in place and answers what PRINT does next.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
class KxDbView;
class KxViewState;
struct KxPrintSettings;
struct KxPrinterRecord;

inline constexpr char16_t kPrintTemplate[] = u"1952";
namespace print_id {
inline constexpr int DeviceGroup = 101, NameLabel = 102, Name = 103, ResolutionLabel = 104, Resolution = 105,
                     PaperLabel = 106, Paper = 107, PrintableLabel = 108, Printable = 109, MarginsLabel = 110,
                     Margins = 111, Change = 112, AreaGroup = 120, Area = 121, Pick = 125, ScaleGroup = 141,
                     ScaleLabel = 142, PaperLength = 143, DrawingLength = 144, Fit = 145, ScaleLineweights = 146,
                     OffsetGroup = 151, Center = 152, OffsetX = 153, OffsetXUnit = 154, OffsetY = 155,
                     OffsetYUnit = 156, CopiesLabel = 161, Copies = 162, Black = 163, Preview = 171, Help = 9;
}

// The scale that makes the area fill the printable part of the paper, 0.2 mm kept free; the drawing
// length follows it.
void FitPrintScale(KxPrintSettings& print, const KxPrinterRecord& printer);
// The extents as the printed area, with room round them for what the view draws at a size of its own
// on the paper (a surface's labels keep there the size they have on the screen): at the print's scale,
// or fitted to the paper at the scale that fits both.
void TakePrintedExtents(KxPrintSettings& print, const KxPrinterRecord& printer, KxViewState& state);
// The offsets that centre the area at the scale on the printable part of the paper.
void CentrePrintOffsets(KxPrintSettings& print, const KxPrinterRecord& printer);

// 0 cancelled, 1 print now, 2 pick a window, 3 preview (KxPrintAnswer); false when cancelled.
bool PrintDialog(KxDbDrawing& drawing, KxDbView& view, platform::Window* parent, int& answer);

} // namespace kx
