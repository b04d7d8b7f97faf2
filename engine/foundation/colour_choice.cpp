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

} // namespace kx
