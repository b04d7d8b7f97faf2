#include "foundation/color_resolve.h"

#include "foundation/color_value.h"
#include "foundation/engine_options.h"

namespace kx {

namespace color_resolve_detail {

bool IsForegroundCode(uint32_t value)
{
    return value == kColorByBlock || value == kColorByLayer || value == IndexColor(kForegroundIndex) ||
        value == kColorByColor;
}

} // namespace color_resolve_detail

uint32_t ResolveColorRGB(uint32_t value, const ColorViewContext* view)
{
    if (IsRgbColor(value))
        return value & 0xFFFFFF;
    if (!color_resolve_detail::IsForegroundCode(value))
        return GetPaletteColor(int(value & 0xFF));
    if (view == nullptr)
        return CurrentOptions().colorForeModel & 0xFFFFFF; // the configured model foreground
    if (value == kColorByLayer) {
        // A layer's colour that is itself "by layer" has nothing further to defer to: it is drawn
        // in the foreground, like the other codes, instead of being looked up again for ever.
        const uint32_t layerColor = view->ActiveLayerColor();
        if (layerColor != kColorByLayer)
            return ResolveColorRGB(layerColor, view);
    }
    return view->ForegroundColor();
}

} // namespace kx
