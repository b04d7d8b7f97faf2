#pragma once
// The engine's colour chooser over the platform's colour dialog. Its 16 custom colours are shared by
// every opening for as long as the engine is loaded.
#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform {
class Window;
}

namespace kx {

struct ColourChoiceArea {
    std::array<platform::Color, 16> customColours{};
};

// Opens fully with colour preselected, its top-left corner at position when one is given. On
// confirm colour is the colour chosen; on cancel it stays as it was.
bool ChooseColorDialog(std::optional<platform::Point> position, platform::Window* owner, platform::Color& colour);

// The chooser on a stored colour value, starting from its RGB part: on confirm the chosen RGB
// replaces the whole value and is answered (a chosen black answers 0); on cancel the value stays and
// 0 is answered.
uint32_t PickColor(platform::Window* owner, uint32_t& colour);

} // namespace kx
