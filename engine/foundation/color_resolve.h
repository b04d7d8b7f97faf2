#pragma once
// Resolving a colour value to the RGB colour that is drawn.
#include <cstdint>

namespace kx {

// What resolution needs of the view a colour is drawn in.
class ColorViewContext {
public:
    // The view's foreground colour (RGB).
    virtual uint32_t ForegroundColor() const = 0;
    // The colour value of the drawing's active layer.
    virtual uint32_t ActiveLayerColor() const = 0;

protected:
    ~ColorViewContext() = default;
};

// RGB values give their low 24 bits; by block, palette index 7 and by colour give the view's
// foreground (the default foreground without a view); by layer gives the active layer's colour
// resolved the same way (the default foreground without a view); other palette indices give the
// palette entry of their low 8 bits.
uint32_t ResolveColorRGB(uint32_t value, const ColorViewContext* view);

} // namespace kx
