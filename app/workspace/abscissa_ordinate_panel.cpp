/*
 * A small panel with two labelled edit fields that shows a pair of numbers and reads back what the
 * user typed. The fields hold only text, so the decimal separator is passed in on each call and
 * must be the same for writing and reading.
 */
#include "app/workspace/abscissa_ordinate_panel.h"

#include "app/desktop/tools.h"
#include "app/model/decimal_text.h"

#include "platform/ui/controls.h"
#include "platform/ui/window.h"

namespace abscissa_ordinate_panel_detail {

// ReadValues works from the shown text, so digits past the third do not survive a round trip.
constexpr int kShownDecimals = 3;

} // namespace abscissa_ordinate_panel_detail

using namespace abscissa_ordinate_panel_detail;

AbscissaOrdinatePanel::AbscissaOrdinatePanel(std::u16string_view name, platform::Window* parent) : Panel(name, parent)
{
    Show(false);
    SetBounds(0, 0, 250, 64);
    // Takes y before x, while CreateWindow gets x first. The lower field spans 34 to 56 (34 + 22),
    // inside the panel's height of 64.
    const auto child = [&](std::u16string_view cls, std::u16string_view text, std::uint32_t style, int y, int x, int w,
                           int id) {
        return platform::CreateWindow(
            {cls, text, platform::style::Child | platform::style::Visible | style, 0, x, y, w, 22, Handle(), id});
    };
    const std::uint32_t field = platform::style::TabStop | platform::style::Border;
    child(platform::control_class::Static, u"Abscisse", 0, 6, 4, 80, 0);
    aeAbscisse = child(platform::control_class::Edit, u"", field, 4, 90, 150, 10);
    child(platform::control_class::Static, u"Ordonnée", 0, 36, 4, 80, 0);
    aeOrdonnee = child(platform::control_class::Edit, u"", field, 34, 90, 150, 11);
}

void AbscissaOrdinatePanel::SetValues(char16_t separator, double abscissa, double ordinate)
{
    platform::SetWindowText(aeAbscisse, FormatDecimal(separator, kShownDecimals, false, abscissa));
    platform::SetWindowText(aeOrdonnee, FormatDecimal(separator, kShownDecimals, false, ordinate));
}

bool AbscissaOrdinatePanel::ReadValues(char16_t separator, double& abscissa, double& ordinate) const
{
    const double along = TextToFloat(separator, platform::GetWindowText(aeAbscisse), kUnread);
    const double across = TextToFloat(separator, platform::GetWindowText(aeOrdonnee), kUnread);
    // Both texts are read before either result is written, so one unreadable field leaves both of
    // the caller's values untouched.
    if (along == kUnread || across == kUnread)
        return false;
    abscissa = along;
    ordinate = across;
    return true;
}
