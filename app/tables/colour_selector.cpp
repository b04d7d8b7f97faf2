/*
 * Offers colours in a combo box and remembers the row last settled on, so that a cancelled colour
 * dialog can be undone. The rows are rebuilt in a fixed order: automatic, palette, added colours,
 * then the entry that opens the dialog. A change of row either updates shown_ or runs the dialog,
 * whose result goes through SetColour.
 */
#include "app/tables/colour_selector.h"

#include "app/model/colour_texts.h"

#include "platform/ui/colour_dialog.h"

namespace colour_selector_detail {

// The office palette, row by row, in 0xRRGGBB notation.
constexpr unsigned kPaletteRgb[40] = {0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
                                      0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
                                      0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
                                      0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
                                      0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF};

int PaletteColour(unsigned rgb)
{
    // The palette is written with red in the high byte while the list's codes have it in the low
    // byte: 0x993300 becomes 0x003399.
    return static_cast<int>(
        platform::Rgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb)));
}

// Item codes: colours are 24-bit values, so the two entries that are not colours take codes no
// colour has.
constexpr int kAutomaticCode = -2;
constexpr int kMoreCode = -1;

} // namespace colour_selector_detail

using namespace colour_selector_detail;

ColourSelector::ColourSelector(std::u16string_view name, platform::Window* parent) : ComboBox(name, parent)
{
    FillList();
    SetItemIndex(0);
    // shown_ is left alone when the dialog's entry is picked, because AskMoreColours starts from
    // that row and returns to it on cancel.
    OnChange = [this] {
        if (ItemIndex() >= 0 && ItemCode(ItemIndex()) == kMoreCode)
            AskMoreColours();
        else
            shown_ = ItemIndex();
    };
}

void ColourSelector::FillList()
{
    Clear();
    Add(u"Automatic", kAutomaticCode);
    for (unsigned rgb : kPaletteRgb)
        Add(ColorRefToRgbText(PaletteColour(rgb)), PaletteColour(rgb));
    // Added colours follow the palette, so a refill does not move the rows already there and
    // shown_ still names the same colour.
    for (int colour : added_)
        Add(ColorRefToRgbText(colour), colour);
    Add(u"Plus de couleurs ...", kMoreCode);
}

int ColourSelector::Colour() const
{
    const int index = ItemIndex();
    const int code = index < 0 ? kAutomaticCode : ItemCode(index);
    return code < 0 ? kAutomatic : code;
}

void ColourSelector::SetColour(int colour)
{
    // The mask keeps the codes of the two special entries out: -1 would become white, 0xFFFFFF.
    colour &= 0xFFFFFF;
    if (!SelectCode(colour)) {
        added_.push_back(colour);
        FillList();
        SelectCode(colour);
    }
    shown_ = ItemIndex();
}

void ColourSelector::AskMoreColours()
{
    platform::ColourDialogRequest request;
    request.owner = Handle();
    request.colour = static_cast<platform::Color>(ItemCode(shown_) < 0 ? kAutomatic : ItemCode(shown_));
    request.customColours = &customColours_;
    const std::optional<platform::Color> chosen = platform::ShowColourDialog(request);
    if (chosen)
        SetColour(static_cast<int>(*chosen));
    else
        SetItemIndex(shown_);
}
