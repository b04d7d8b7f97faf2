#pragma once
// The tool buttons of the list dialogs: small pictures on push buttons, each with a tooltip whose
// text comes from a language key.
#include <initializer_list>
#include <string_view>

namespace platform {
class Window;
}

namespace kx {

struct PictureButton {
    int id;
    int picture; // a number LayerPicture draws
    std::u16string_view tooltipKey;
};

// Gives each button its picture and one tooltip window (500 ms before it shows) a tool per button,
// with at most 62 characters of the key's text. Answers the tooltip window.
platform::Window* PreparePictureButtons(platform::Window* dialog, std::initializer_list<PictureButton> buttons);

// The buttons in a row along the top left, 22 pixels square, 6 pixels in and 1 apart.
void LayOutPictureButtons(platform::Window* dialog, std::initializer_list<int> ids);

} // namespace kx
