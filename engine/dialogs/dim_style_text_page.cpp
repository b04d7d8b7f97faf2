// The Text page of the dimension style sheet: the text's style, colour, height, frame, placement and
// offset from the dimension line.
#include "database/dim_style.h"
#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "dialogs/dim_style_dialog.h"
#include "dialogs/dim_style_pages.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/paint.h"

#include <cmath>

namespace kx {

namespace dim_style_text_page_detail {

namespace id = dim_text_id;

// The values are the positions of the items in the lists that Start fills, so the order here and
// the order of the keys there must change together.
enum Vertical { kCentered, kAbove };
enum Alignment { kHorizontal, kAligned };

// Adds the page's own controls to the common page and registers the result. The captions are empty
// here because Start sets them in the dialog's language.
void RegisterTemplate()
{
    using namespace platform;
    // The group boxes end at 6 + 146 = 152, so the sample at 160 stands clear to the right of
    // them.
    DialogTemplate t = DimStylePageTemplate(160, 112, 130, 80);
    // The text styles' list adds Sort to these flags, so the position of an item there says
    // nothing about the order of the table.
    const std::uint32_t list = style::TabStop | style::VScroll | combo_style::DropDownList;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    const std::vector<ControlSpec> controls = {
        {control_class::Button, u"", id::Group, 6, 4, 146, 80, button_style::GroupBox},
        {control_class::Static, u"", id::StyleLabel, 12, 17, 50, 10, 0},
        {control_class::ComboBox, u"", id::Style, 64, 15, 82, 120, list | combo_style::Sort},
        {control_class::Static, u"", id::ColourLabel, 12, 33, 50, 10, 0},
        {control_class::ComboBox, u"", id::Colour, 64, 31, 82, 120, list | combo_style::OwnerDrawFixed},
        {control_class::Static, u"", id::HeightLabel, 12, 49, 50, 10, 0},
        {control_class::Edit, u"", id::Height, 64, 47, 82, 12, edit},
        {control_class::Button, u"", id::Frame, 12, 66, 130, 10, style::TabStop | button_style::AutoCheckBox},
        {control_class::Button, u"", id::PlaceGroup, 6, 88, 146, 62, button_style::GroupBox},
        {control_class::Static, u"", id::VerticalLabel, 12, 101, 50, 10, 0},
        {control_class::ComboBox, u"", id::Vertical, 64, 99, 82, 60, list},
        {control_class::Static, u"", id::AlignmentLabel, 12, 117, 50, 10, 0},
        {control_class::ComboBox, u"", id::Alignment, 64, 115, 82, 60, list},
        {control_class::Static, u"", id::OffsetLabel, 12, 133, 80, 10, 0},
        {control_class::Edit, u"", id::Offset, 96, 131, 50, 12, edit},
    };
    // Appended rather than assigned, since the template already holds the sample control.
    t.controls.insert(t.controls.end(), controls.begin(), controls.end());
    RegisterDialogTemplate(kDimStyleTextTemplate, t);
}

// All seven controls go the same way: Fill writes them from the style and Read takes them back
// together. Act is not overridden, as no control here changes what another one offers.
class TextPage : public DimStyleValuesPage {
public:
    explicit TextPage(DimStyleSheet& sheet) : DimStyleValuesPage(sheet, dim_style_page::Text) {}

private:
    void Start() override
    {
        SetDialogItemTexts(page_,
                           {{id::Group, u"DG_DS_TEXT"},
                            {id::StyleLabel, u"DG_DS_TSTYLE"},
                            {id::ColourLabel, u"DG_DS_TCOLOR"},
                            {id::HeightLabel, u"DG_DS_TH"},
                            {id::Frame, u"DG_DS_TRECT"},
                            {id::PlaceGroup, u"DG_DS_TPLACE"},
                            {id::VerticalLabel, u"DG_DS_TVERT"},
                            {id::AlignmentLabel, u"DG_DS_TALIGN"},
                            {id::OffsetLabel, u"DG_DS_TOFF"}});
        platform::Window* styles = Item(id::Style);
        // Temporary records are left out. Each item carries its record's id, set at the position
        // ComboAddString returned, because sorting may put a later name before earlier ones; Fill
        // and Read find the style by this id and not by position.
        for (KxDbTableRecord* style = sheet_.drawing.TextStyles().First(); style; style = style->NextRecord())
            if (!style->IsTemporary())
                platform::ComboSetItemData(styles, platform::ComboAddString(styles, style->GetDisplayName()),
                                           std::uintptr_t(style->id));
        FillColourList(Item(id::Colour));
        for (const char16_t* key : {u"DIMS_CENTERED", u"DIMS_ABOVE"})
            platform::ComboAddString(Item(id::Vertical), DialogText(key));
        for (const char16_t* key : {u"DIMS_HORIZ", u"DIMS_ALIGNED"})
            platform::ComboAddString(Item(id::Alignment), DialogText(key));
    }

    // Shows the style without changing it. What is shown through ShowNumber is also what
    // ReadNumber later compares with, so both must be given the same form of a value.
    void Fill(const KxDbDimStyle& style) override
    {
        const KxDimStyleValues& v = style.values;
        ShowNumber(id::Height, v.textHeight);
        // One stored number holds two settings: its size is the offset and a negative sign means a
        // frame. A gap of -0.625 shows as 0.625 with the box ticked.
        ShowNumber(id::Offset, std::fabs(v.textGap));
        platform::CheckDialogButton(page_, id::Frame, v.textGap < 0 ? 1 : 0);
        SelectColour(Item(id::Colour), v.textColor);
        platform::Window* styles = Item(id::Style);
        // The first item stands in when the style has no text style or its text style is not
        // listed; an empty list gets no selection.
        int selected = 0;
        for (int item = 0; item < platform::ComboGetCount(styles); ++item)
            if (style.TextStyle() && platform::ComboGetItemData(styles, item) == style.TextStyle()->id)
                selected = item;
        platform::ComboSetCurSel(styles, platform::ComboGetCount(styles) > 0 ? selected : -1);
        platform::ComboSetCurSel(Item(id::Vertical), v.textVertical != 0 ? kAbove : kCentered);
        // The stored flag and the item run opposite ways: a nonzero flag is item 0, horizontal,
        // and zero is item 1, aligned.
        platform::ComboSetCurSel(Item(id::Alignment), v.textHorizontal != 0 ? kHorizontal : kAligned);
    }

    // The controls that hold a value. Labels and group boxes fall to the default, and a control
    // added to Read has to be added here too if its changes are to reach the style.
    bool Reads(int control) const override
    {
        switch (control) {
        case id::Style:
        case id::Colour:
        case id::Height:
        case id::Frame:
        case id::Vertical:
        case id::Alignment:
        case id::Offset:
            return true;
        default:
            return false;
        }
    }

    void Read(KxDbDimStyle& style) override
    {
        KxDimStyleValues& v = style.values;
        v.textHeight = ReadNumber(id::Height, v.textHeight);
        // The stored gap is passed without its sign because Fill showed it so. The outer fabs
        // drops a minus the user typed, which leaves the sign to the frame box: -0.625 shown as
        // 0.625 and left alone with the box ticked comes back as -0.625.
        const double gap = std::fabs(ReadNumber(id::Offset, std::fabs(v.textGap)));
        v.textGap = platform::IsDialogButtonChecked(page_, id::Frame) ? -gap : gap;
        platform::Window* styles = Item(id::Style);
        // With nothing selected, or an id the table does not find, the style keeps its text style.
        if (const int item = platform::ComboGetCurSel(styles); item >= 0)
            if (auto* text = static_cast<KxDbTextStyle*>(
                    sheet_.drawing.TextStyles().FindById(platform::ComboGetItemData(styles, item))))
                style.SetTextStyle(text);
        v.textVertical = platform::ComboGetCurSel(Item(id::Vertical)) == kAbove ? 1 : 0;
        v.textHorizontal = platform::ComboGetCurSel(Item(id::Alignment)) == kHorizontal ? 1 : 0;
        // The present colour is handed in as the value to fall back on.
        v.textColor = SelectedColour(Item(id::Colour), v.textColor);
    }
};

} // namespace dim_style_text_page_detail

// The template is registered before the procedure is handed out. The procedure shares ownership of
// the page object, but the page only refers to the sheet, so the sheet must outlive the procedure.
platform::DialogProc DimStyleTextPage(DimStyleSheet& sheet)
{
    using namespace dim_style_text_page_detail;
    RegisterTemplate();
    return DimStylePageProc(std::make_shared<TextPage>(sheet));
}

} // namespace kx
