// The Polar Tracking page of the drafting settings: every control acts on the sheet's copy of the
// view's tracking record at once.
#include "database/measure_text.h"
#include "database/view_state.h"
#include "dialogs/drafting_settings_dialog.h"
#include "dialogs/drafting_settings_pages.h"
#include "dialogs/input_value_dialog.h"
#include "foundation/ge_angle.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"

namespace kx {

namespace drafting_polar_page_detail {

namespace id = polar_page_id;

// Position carries the meaning here: Fill selects the entry at AngleStep() and OnCommand stores
// the selected index back, so index 3 stands for 22.5. Reordering these texts alone would show one
// angle and store another.
constexpr std::u16string_view kIncrements[KxPolarSnap::kStepCount] = {u"90", u"45", u"30", u"22.5",
                                                                      u"18", u"15", u"10", u"5"};
constexpr int kDistDecimals = 5;
constexpr int kDistChars = 31;
constexpr size_t kAngleTextSize = 31; // 30 characters and the end

// The switches are read from the record, not from the check boxes, so a caller has to store the
// new state before calling this.
void EnableDependents(platform::Window* page, const KxPolarSnap& polar)
{
    for (int item : {id::Angles, id::New, id::Delete})
        platform::EnableWindow(platform::GetDialogItem(page, item), polar.ExtraAnglesOn());
    platform::EnableWindow(platform::GetDialogItem(page, id::DistStep), polar.IsDistStepOn());
}

// Row i of the list is angle i of the record, and DeleteAngle relies on that match. The list is
// therefore emptied and rebuilt from the record after a change instead of being patched row by
// row.
void FillAngles(platform::Window* page, const DraftingSheet& sheet)
{
    platform::Window* list = platform::GetDialogItem(page, id::Angles);
    platform::ListResetContent(list);
    for (int i = 0; i < sheet.polar.AngleCount(); ++i)
        platform::ListAddString(list, FormatAngle(kAngleDegrees, sheet.view.Drawing(), true, sheet.polar.GetAngle(i)));
    // A rebuilt list selects its first row, or no row (-1) when the record holds no angles, so the
    // selection returns to the top after each addition or deletion.
    platform::ListSetCurSel(list, sheet.polar.AngleCount() > 0 ? 0 : -1);
}

void Fill(platform::Window* page, DraftingSheet& sheet)
{
    // Held until Fill returns. Setting the distance text can raise an edit change, and without the
    // guard OnCommand would write the formatted text back over the exact step in the record.
    DialogUpdateGuard::Hold filling(sheet.polarFilling);
    const KxPolarSnap& polar = sheet.polar;
    SetDialogItemTexts(page,
                       {{id::On, u"DG_PSNAP_ON"},
                        {id::SettingsGroup, u"DG_PSNAP_SETS"},
                        {id::IncrementLabel, u"DG_PSNAP_ANGLE"},
                        {id::ExtraOn, u"DG_PSNAP_ADDANG"},
                        {id::New, u"DG_PSNAP_NEW"},
                        {id::Delete, u"DG_PSNAP_DELETE"},
                        {id::MeasureGroup, u"DG_PSNAP_MEASURE"},
                        {id::Absolute, u"DG_PSNAP_ABS"},
                        {id::Relative, u"DG_PSNAP_REL"},
                        {id::DistGroup, u"DG_PSNAP_DIST"},
                        {id::DistOn, u"DG_PSNAP_DISTON"}});
    platform::CheckDialogButton(page, id::On, polar.IsOn() ? 1 : 0);
    platform::Window* combo = platform::GetDialogItem(page, id::Increment);
    platform::ComboResetContent(combo);
    for (std::u16string_view text : kIncrements)
        platform::ComboAddString(combo, text);
    platform::ComboSetCurSel(combo, polar.AngleStep());
    platform::CheckDialogButton(page, id::ExtraOn, polar.ExtraAnglesOn() ? 1 : 0);
    FillAngles(page, sheet);
    platform::CheckDialogButton(page, id::Absolute, polar.IsRelative() ? 0 : 1);
    platform::CheckDialogButton(page, id::Relative, polar.IsRelative() ? 1 : 0);
    platform::SetDialogItemText(page, id::DistStep, FormatReal(polar.GetDistStep(), kDistDecimals));
    platform::CheckDialogButton(page, id::DistOn, polar.IsDistStepOn() ? 1 : 0);
    EnableDependents(page, polar);
}

// Asks for an angle in degrees, as a direction of the drawing, and adds it; a refusal is told.
void AddAngle(platform::Window* page, DraftingSheet& sheet)
{
    // A reference to the kept text itself, so what the input dialog writes there outlives a
    // refused angle and the closing of the sheet.
    std::u16string& text = KeptDraftingSettings().newAngleText;
    if (!InputValueDialog(-1, -1, page, DialogText(u"DG_PSNAP_NEWANG"), DialogText(u"DG_PSNAP_ENTER"), text,
                          kAngleTextSize))
        return;
    // A decimal comma is turned into a point before parsing, so 22,5 is read like 22.5. The result
    // is in radians, as the comparison with kTwoPi below requires.
    const std::optional<double> angle =
        ParseAngle(kAngleDegrees, sheet.view.Drawing(), DecimalCommaAsPoint(text), false);
    // The empty result is tested first because the other two tests dereference it. Both ends of
    // the range are accepted: 0 and kTwoPi pass, while 6.5 is above kTwoPi (about 6.283) and is
    // refused.
    if (!angle || *angle < 0 || *angle > kTwoPi) {
        ShowDialogWarning(page, u"DG_PSNAP_ARANGE");
        return;
    }
    int refusal = 0;
    // The record decides whether the angle fits in. A refusal code of kAnglesFull gets the message
    // for a full list, any other code the one for an existing angle, and the list on the page
    // stays as it was.
    if (!sheet.polar.AddAngle(*angle, &refusal)) {
        ShowDialogWarning(page, refusal == KxPolarSnap::kAnglesFull ? u"DG_PSNAP_AFULL" : u"DG_PSNAP_AEXIST");
        return;
    }
    FillAngles(page, sheet);
}

void DeleteAngle(platform::Window* page, DraftingSheet& sheet)
{
    // The row number is used directly as the angle's index in the record. With nothing selected it
    // is negative, and the button does nothing.
    const int selected = platform::ListGetCurSel(platform::GetDialogItem(page, id::Angles));
    if (selected >= 0 && sheet.polar.DeleteAngle(selected))
        FillAngles(page, sheet);
}

void OnCommand(platform::Window* page, DraftingSheet& sheet, int item, std::uint32_t code)
{
    KxPolarSnap& polar = sheet.polar;
    // The check boxes have the automatic style and have already toggled when their command
    // arrives, so this is the new state. Only the check box cases use it.
    const bool checked = platform::IsDialogButtonChecked(page, item) != 0;
    switch (item) {
    case id::On:
        polar.SetOn(checked);
        break;
    case id::Increment:
        // A combo box also sends commands for events such as opening its list or gaining focus;
        // only a changed selection may store a step.
        if (code == platform::notify::ComboSelChange)
            polar.SetAngleStep(platform::ComboGetCurSel(platform::GetDialogItem(page, item)));
        break;
    case id::ExtraOn:
        polar.EnableExtraAngles(checked);
        EnableDependents(page, polar);
        break;
    case id::Absolute:
    case id::Relative:
        // Absolute and relative are one flag in the record. The buttons have the plain radio
        // style, which does not move the mark on a click, so both marks are set here.
        polar.SetAbsolute(item == id::Absolute);
        platform::CheckDialogButton(page, id::Absolute, item == id::Absolute ? 1 : 0);
        platform::CheckDialogButton(page, id::Relative, item == id::Relative ? 1 : 0);
        break;
    case id::DistStep:
        // The step is stored on each change of the text, without waiting for the field to lose
        // focus: typing 25 passes 2 and then 25 to SetDistStep.
        if (code == platform::notify::EditChange)
            polar.SetDistStep(ReadDialogNumber(page, item, kDistChars));
        break;
    case id::DistOn:
        polar.EnableDistStep(checked);
        EnableDependents(page, polar);
        break;
    case id::New:
        AddAngle(page, sheet);
        break;
    case id::Delete:
        DeleteAngle(page, sheet);
        break;
    default:
        break;
    }
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t = DraftingPageTemplate();
    const std::uint32_t box = kPageCheckBox;
    const std::uint32_t push = style::TabStop;
    // The positions fit the 230 by 150 page of DraftingPageTemplate: the left group ends at x 116
    // and y 146, and the right column runs from x 122 to 224. The angle list is given no sorting
    // style, which keeps its rows in the order of the record.
    t.controls = {
        {control_class::Button, u"Polar Tracking On (F8)", id::On, 8, 6, 150, 10, box},
        {control_class::Button, u"Polar Angle Settings", id::SettingsGroup, 6, 20, 110, 126, button_style::GroupBox},
        {control_class::Static, u"Increment angle :", id::IncrementLabel, 12, 32, 98, 10, 0},
        {control_class::ComboBox, u"", id::Increment, 12, 44, 60, 80, style::TabStop | combo_style::DropDownList},
        {control_class::Button, u"Additional angles", id::ExtraOn, 12, 62, 98, 10, box},
        {control_class::ListBox, u"", id::Angles, 12, 76, 56, 64,
         style::TabStop | style::Border | list_box_style::Notify},
        {control_class::Button, u"New", id::New, 72, 76, 40, 14, push},
        {control_class::Button, u"Delete", id::Delete, 72, 94, 40, 14, push},
        {control_class::Button, u"Polar Angle measurement", id::MeasureGroup, 122, 20, 102, 44, button_style::GroupBox},
        {control_class::Button, u"Absolute", id::Absolute, 128, 32, 90, 10, style::TabStop | button_style::RadioButton},
        {control_class::Button, u"Relative to last segment", id::Relative, 128, 46, 90, 10,
         style::TabStop | button_style::RadioButton},
        {control_class::Button, u"Polar distance step", id::DistGroup, 122, 68, 102, 44, button_style::GroupBox},
        {control_class::Edit, u"", id::DistStep, 128, 80, 90, 12,
         style::TabStop | style::Border | edit_style::AutoHScroll},
        {control_class::Button, u"Enable distance step", id::DistOn, 128, 96, 90, 10, box},
    };
    RegisterDialogTemplate(kPolarPageTemplate, t);
}

} // namespace drafting_polar_page_detail

platform::DialogProc PolarPage(DraftingSheet& sheet)
{
    using namespace drafting_polar_page_detail;
    RegisterTemplate();
    // The procedure keeps a reference to the sheet, so the sheet object must outlive the property
    // sheet that calls it.
    return [&sheet](platform::Window* page, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
        if (kind == platform::Message::InitDialog) {
            Fill(page, sheet);
            return 0;
        }
        // Commands that arrive while Fill is setting the controls are dropped, since they do not
        // come from the user.
        if (kind == platform::Message::Command && !sheet.polarFilling.IsSet())
            OnCommand(page, sheet, platform::CommandId(w), platform::CommandCode(w));
        // Confirming needs no reading of controls on this page: sheet.polar is already up to date,
        // and DraftingSettingsDialog copies it into the view once the result is 1.
        AnswerSheetNotify(sheet, drafting_page::Polar, kind, l);
        return 0;
    };
}

} // namespace kx
