#pragma once
// The settings the colouring of a table's objects gives every object: line colour, fill colour,
// filled or not and fill opacity. The table window lends the panel to an input dialog; the settings
// stay as the user left them for the next colouring.
#include "app/tables/colour_selector.h"
#include "platform/forms/button.h"
#include "platform/forms/control.h"

class TableColourPanel : public platform::forms::Panel {
public:
    explicit TableColourPanel(platform::Window* parent);

    // The opacity typed, held to 0..255 (0 for a text that is not a number).
    int Opacity() const;
    void SetOpacity(int opacity);

    ColourSelector bColorTrait;
    ColourSelector bColorFond;
    platform::forms::CheckBox ckRempli;
    platform::Window* spTransparent = nullptr;
};
