#pragma once
// The table window's top panel, left to right: the search field, the save button, the inventory
// report, the export and sheet-update buttons, the zoom on the current row, the two record-card
// buttons (hidden: no record card exists), the colouring, "Select Tout" and the point-value
// generator (shown while a window made by the layer manager is active). The save, export and
// update buttons are the file controls' own, placed in this row; each button tells its purpose in a tip.
#include "app/tables/table_window_controls.h"

#include "platform/forms/edit_field.h"

struct TableWindowTop {
    // Its tips belong to the form.
    TableWindowTop(platform::Window* form, TableWindowCommands& commands, TableWindowControls& controls);
    // The tips go with the buttons they name.
    ~TableWindowTop();
    TableWindowTop(const TableWindowTop&) = delete;
    TableWindowTop& operator=(const TableWindowTop&) = delete;

    // Numeric: the identifier of the object to bring into view.
    platform::forms::EditField bGO;
    platform::forms::Button bImprime, AdvGlowButton2, bVisuFiche, bFiche, AdvGlowButton6, Button2, bGenere;
    // The tips of the panel's buttons.
    platform::Window* hints = nullptr;
};
