#include "app/workspace/workspace_form.h"

#include "app/model/decimal_text.h"

#include "platform/core/number_text.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace page_setup_panel_detail {

namespace forms = platform::forms;

constexpr int kPagePanelHeight = 28, kPageRowTop = 4, kPageRowHeight = 20, kPageGap = 6;
constexpr int kLandscape = 1;

// The sides of a format written "A4 (210 x 297)", the shorter first; none for a format of one's own.
std::optional<std::pair<int, int>> PaperSides(const std::u16string& text)
{
    const std::size_t open = text.find(u'('), cross = text.find(u" x ", open);
    if (open == std::u16string::npos || cross == std::u16string::npos)
        return std::nullopt;
    const int first = platform::ParseInt(std::u16string_view(text).substr(open + 1));
    const int second = platform::ParseInt(std::u16string_view(text).substr(cross + 3));
    if (first <= 0 || second <= 0)
        return std::nullopt;
    return std::pair{std::min(first, second), std::max(first, second)};
}

} // namespace page_setup_panel_detail

using namespace page_setup_panel_detail;

void TFormG::BuildPageSetupPanel()
{
    // One row from left to right: each label before its control.
    int left = kPageGap;
    const auto place = [&left](forms::Control& control, int width) {
        control.SetBounds(left, kPageRowTop, width, kPageRowHeight);
        left += width + kPageGap;
    };
    place(lFormatPage, 45);
    place(cbFormatPage, 130);
    place(lPageLong, 50);
    place(aePageLong, 60);
    place(lPageHaut, 50);
    place(aePageHaut, 60);
    place(rgOrient, 80);
    place(lEchelle, 50);
    place(cbEchelle, 80);
    place(aeEchelle, 60);
    panMEP.SetBounds(0, 0, left, kPagePanelHeight);
    rgOrient.Add(u"Portrait", 0);
    rgOrient.Add(u"Paysage", kLandscape);
    rgOrient.SetItemIndex(0);
    FillPaperFormats();
    cbFormatPage.OnChange = [this] { cbFormatPageChange(); };
    rgOrient.OnChange = [this] { cbFormatPageChange(); };
    cbEchelle.OnChange = [this] { cbEchelleChange(); };
    panMEP.Show(false);
}

void TFormG::dMiseEnPageExecute(forms::Action&)
{
    // The panel runs along the top of the main window; the action shows it, or puts it away again.
    if (panMEP.Visible()) {
        panMEP.Show(false);
        return;
    }
    if (forms::Control* owner = forms::Control::FromHandle(platform::GetOwner(Handle()))) {
        panMEP.SetParent(*owner);
        panMEP.SetAlign(forms::Align::Top);
    }
    panMEP.Show(true);
}

void TFormG::cbFormatPageChange()
{
    const std::optional<std::pair<int, int>> sides = PaperSides(cbFormatPage.Text());
    if (!sides)
        return; // a format of one's own keeps the sides typed
    const bool landscape = rgOrient.ItemCode(rgOrient.ItemIndex()) == kLandscape;
    aePageLong.SetText(FormatDecimal(program_.decimalSeparator, 2, false, landscape ? sides->second : sides->first));
    aePageHaut.SetText(FormatDecimal(program_.decimalSeparator, 2, false, landscape ? sides->first : sides->second));
}

void TFormG::cbEchelleChange()
{
    if (const int denominator = cbEchelle.ItemCode(cbEchelle.ItemIndex()); denominator > 0)
        aeEchelle.SetText(platform::FormatInteger(denominator));
}
