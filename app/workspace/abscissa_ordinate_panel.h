#pragma once
// The two numeric fields that place a point along and across a base line from its first point; the
// workspace lends the panel to its input dialog.
#include "platform/forms/control.h"

class AbscissaOrdinatePanel : public platform::forms::Panel {
public:
    AbscissaOrdinatePanel(std::u16string_view name, platform::Window* parent);

    // Both values with the decimal separator.
    void SetValues(char16_t separator, double abscissa, double ordinate);
    // Both values read back, with the separator or a point; false, and neither set, when either field
    // holds no number.
    bool ReadValues(char16_t separator, double& abscissa, double& ordinate) const;

    platform::Window* aeAbscisse = nullptr;
    platform::Window* aeOrdonnee = nullptr;
};
