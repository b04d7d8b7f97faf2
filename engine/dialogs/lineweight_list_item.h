#pragma once
// The owner-drawn items of the two lineweight dialogs' lists and of the default-lineweight box: a
// sample strip with a line as wide as the lineweight at the drawing's display scale, then the
// lineweight's text.
#include "platform/ui/controls.h"

#include <array>
#include <cstdint>

namespace kx {

class KxDbDrawing;

// The standard lineweights, in hundredths of a millimetre.
inline constexpr std::array<int32_t, 24> kStandardLineweights = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                                                 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// The sample line's width in pixels: the lineweight times the display scale / 100 (Default: the
// drawing's default lineweight), 0 for ByLayer and ByBlock.
int LineweightSampleWidth(const KxDbDrawing& drawing, int32_t lineweight);

// inCombo: the short strip of the drop-down box, with a black line; otherwise the lists' long strip,
// with the line in the text colour.
void PaintLineweightListItem(const platform::DrawItemInfo& item, const KxDbDrawing& drawing, int32_t lineweight,
                             bool inCombo);

} // namespace kx
