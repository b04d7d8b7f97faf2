#pragma once
// The two numeric fields that place a point along and across a base line from its first point; the
// workspace lends the panel to its input dialog.
#include "platform/forms/control.h"

class AbscissaOrdinatePanel : public platform::forms::Panel {
public:
    AbscissaOrdinatePanel(std::u16string_view name, platform::Window* parent);

    // Both values in the user's number format.
    void SetValues(double abscissa, double ordinate);
    // Both values read back; false, and neither set, when either field holds no number.
    bool ReadValues(double& abscissa, double& ordinate) const;

    platform::Window* aeAbscisse = nullptr;
    platform::Window* aeOrdonnee = nullptr;
};
