#pragma once
// A drop-down colour chooser: "Automatic", a palette of forty colours and "Plus de couleurs ...",
// which opens the colour dialog and adds the colour chosen there to the list. Stand-in for the
// component pack's office colour selector. Colours are values with red in the low byte.
#include "platform/forms/combo_box.h"
#include "platform/gfx/color.h"

#include <array>
#include <vector>

class ColourSelector : public platform::forms::ComboBox {
public:
    ColourSelector(std::u16string_view name, platform::Window* parent);

    // The selected colour; "Automatic" is black.
    int Colour() const;
    // Selects the colour, adding it to the list when the palette lacks it.
    void SetColour(int colour);

    static constexpr int kAutomatic = 0;

private:
    void FillList();
    void AskMoreColours();

    // Colours chosen through the dialog, listed after the palette.
    std::vector<int> added_;
    int shown_ = 0;
    std::array<platform::Color, 16> customColours_{};
};
