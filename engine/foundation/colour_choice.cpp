/*
 * Sends both choosers through one platform dialog call and writes the caller's colour only after a
 * confirmed choice.
 */
#include "foundation/colour_choice.h"

#include "foundation/engine_context.h"
#include "platform/ui/colour_dialog.h"

namespace kx {

bool ChooseColorDialog(std::optional<platform::Point> position, platform::Window* owner, platform::Color& colour)
{
    const auto chosen =
        platform::ShowColourDialog({owner, colour, &EngineArea<ColourChoiceArea>().customColours, position});
    if (!chosen)
        return false;
    colour = *chosen;
    return true;
}

uint32_t PickColor(platform::Window* owner, uint32_t& colour)
{
    // The mask drops the code bit: by layer, 0x80000100, starts the dialog at 0x000100, a green
    // that is almost black.
    platform::Color chosen = colour & 0xFFFFFFu;
    if (!ChooseColorDialog(std::nullopt, owner, chosen))
        return 0;
    colour = chosen;
    return chosen;
}

} // namespace kx
