/*
 * Builds the small panel of colouring settings and converts its opacity field between text and
 * number. Both directions hold the value to 0..255, so callers need no range check of their own.
 */
#include "app/tables/table_colour_panel.h"

#include "platform/core/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

#include <algorithm>

TableColourPanel::TableColourPanel(platform::Window* parent)
    : Panel(u"panColor", parent),
      bColorTrait(u"bColorTrait", Handle()),
      bColorFond(u"bColorFond", Handle()),
      ckRempli(u"ckRempli", Handle(), u"Rempli")
{
    // The panel starts hidden, since it is shown inside an input dialog and not in its parent's
    // layout.
    Show(false);
    SetBounds(0, 0, 260, 124);
    const auto label = [&](std::u16string_view text, int y) {
        platform::CreateWindow({platform::control_class::Static, text,
                                platform::style::Child | platform::style::Visible, 0, 4, y + 3, 110, 20, Handle(), 0});
    };
    label(u"Couleur ", 4);
    bColorTrait.SetBounds(118, 4, 130, 22);
    label(u"Bordure", 32);
    bColorFond.SetBounds(118, 32, 130, 22);
    ckRempli.SetBounds(4, 62, 120, 20);
    ckRempli.SetChecked(true);
    label(u"Opacité (0 à 255) ", 92);
    spTransparent = platform::CreateWindow(
        {platform::control_class::Edit, u"0",
         platform::style::Child | platform::style::Visible | platform::style::TabStop | platform::style::Border, 0, 118,
         92, 60, 22, Handle(), 0});
}

int TableColourPanel::Opacity() const
{
    const std::u16string text = platform::GetWindowText(spTransparent);
    size_t used = 0;
    // The value is clamped while still a long long, before the cast to int, so a long number
    // cannot wrap: 300 gives 255 and -5 gives 0.
    const long long value = platform::ParseInteger(text, &used);
    if (used == 0)
        return 0;
    return static_cast<int>(std::clamp<long long>(value, 0, 255));
}

void TableColourPanel::SetOpacity(int opacity)
{
    platform::SetWindowText(spTransparent, platform::FormatInteger(std::clamp(opacity, 0, 255)));
}
