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
// foreground (without a view, the model-space foreground of the options); by layer gives the active layer's colour
// resolved the same way (the options' foreground without a view); other palette indices give the
// palette entry of their low 8 bits.
uint32_t ResolveColorRGB(uint32_t value, const ColorViewContext* view);

} // namespace kx
