#pragma once
// The colour chooser of our own: our stand-in for the common colour dialog. 48 basic colours, 16
// custom colours that the caller keeps between uses (and the dialog updates), red, green and blue
// fields and a sample. Optionally opened with its top-left corner at a screen point.
#include "platform/gfx/color.h"
#include "platform/ui/message.h"

#include <array>
#include <optional>

namespace platform {

inline constexpr char16_t kColourTemplate[] = u"ChooseColour";
namespace colour_dialog_id {
inline constexpr int Basic = 201, Custom = 202, Red = 211, Green = 212, Blue = 213, Sample = 214, AddCustom = 215;
}

struct ColourDialogRequest {
    Window* owner = nullptr;
    Color colour = 0;
    std::array<Color, 16>* customColours = nullptr;
    std::optional<Point> position;
};

// The colour chosen, none when cancelled (the custom colours are kept either way).
std::optional<Color> ShowColourDialog(const ColourDialogRequest& request);
// The basic colours in their order on the dialog (8 columns, 6 rows).
const std::array<Color, 48>& BasicColours();

} // namespace platform
