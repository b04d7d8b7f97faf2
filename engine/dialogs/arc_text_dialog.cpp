/*
 * Edits the prototype of a new arc text in a modal dialog. ArcTextDialog registers the template
 * and hands RunFamilyDialog two callbacks that share one ArcTextState: Init writes the prototype's
 * values into the controls, and OnCommand reacts to what the user does. Alignment, style and the
 * on-screen choices are stored as they are made, while TakeFields reads the remaining controls
 * when OK is pressed. The state holds references to the caller's prototype and choices, so there
 * is no copy to write back at the end.
 */
#include "dialogs/arc_text_dialog.h"

#include "commands/text_dialog_hook.h"
#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/text_style.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "dialogs/text_dialog_fields.h"
#include "entities/arc_text.h"
#include "foundation/engine_context.h"
#include "foundation/number_format.h"
#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

#include <iterator>

namespace kx {

namespace arc_text_dialog_detail {

namespace id = arc_text_id;

constexpr int kHelpTopic = 31;
// The alignment list: Left, Center and Right, codes 0 to 2 in list order.
constexpr const char16_t* kAlignmentKeys[] = {u"PROP_LEFT", u"PROP_CENTER", u"PROP_RIGHT"};

// Its own type, because EngineArea is asked for the kept data by type; sharing a type with another
// dialog would mean sharing the position.
struct ArcTextPlace {
    DialogScreenPosition position;
};

// Lives on the stack of ArcTextDialog for the length of one run. The drawing supplies the units
// for numbers and angles and the list of text styles.
struct ArcTextState {
    KxDbDrawing* drawing;
    KxDbArcText& prototype;
    // The caller's own object: each check box writes straight into it.
    KxArcTextOnScreen& onScreen;
    DialogUpdateGuard guard;
};

// A value the user will give in the drawing cannot be typed here, so its field is disabled; one
// choice covers X, Y and Z together. Called at the end of filling and after each on-screen check
// box.
void EnableFromChoices(platform::Window* dialog, const KxArcTextOnScreen& onScreen)
{
    EnableItem(dialog, id::Height, !onScreen.height);
    EnableItem(dialog, id::Radius, !onScreen.radius);
    EnableItem(dialog, id::Angle, !onScreen.angle);
    for (int item : {id::X, id::Y, id::Z})
        EnableItem(dialog, item, !onScreen.centre);
}

// The row number is the alignment code itself, both when selecting here and when OnCommand reads
// the list back. With code 1 the second row, Center, is selected. Reordering the keys would change
// the meaning of the stored codes.
void FillAlignments(platform::Window* list, int code)
{
    platform::ComboResetContent(list);
    for (const char16_t* key : kAlignmentKeys)
        platform::ComboAddString(list, DialogText(key));
    platform::ComboSetCurSel(list, code);
}

// Fills the controls from the prototype. The enabling comes after the check boxes are set, though
// it reads the choices themselves and not the boxes.
void Init(platform::Window* dialog, ArcTextState& s)
{
    // Held until the end of the filling; RunFamilyDialog gets the same guard.
    DialogUpdateGuard::Hold hold(s.guard);
    SetDialogIcons(dialog);
    const KxDbArcText& p = s.prototype;
    if (!p.Text().empty())
        platform::SetDialogItemText(dialog, id::Text, p.Text());
    // These five go through the drawing's distance format. The height is the effective one, so the
    // user sees the size in force and not a 0 that stands for the style's.
    for (auto [item, value] : {std::pair{id::X, p.center.x},
                               {id::Y, p.center.y},
                               {id::Z, p.Z()},
                               {id::Radius, p.radius},
                               {id::Height, p.EffectiveHeight()}})
        platform::SetDialogItemText(dialog, item, FormatDistance(value, s.drawing));
    // A plain factor without units, so it is formatted as a real number and not as a distance.
    platform::SetDialogItemText(dialog, id::Width, FormatReal(p.EffectiveWidthFactor(), kTextFieldDecimals));
    platform::SetDialogItemText(dialog, id::Angle, FormatAngle(kAngleUnitOfDrawing, s.drawing, true, p.angle));
    // Any direction other than 0 shows as clockwise, while TakeFields writes back exactly 1 or 0.
    CheckItem(dialog, id::Clockwise, p.direction != 0);
    CheckItem(dialog, id::CentreOnScreen, s.onScreen.centre);
    CheckItem(dialog, id::RadiusOnScreen, s.onScreen.radius);
    CheckItem(dialog, id::AngleOnScreen, s.onScreen.angle);
    CheckItem(dialog, id::HeightOnScreen, s.onScreen.height);
    FillAlignments(platform::GetDialogItem(dialog, id::Align), p.alignment);
    FillTextStyles(platform::GetDialogItem(dialog, id::Style), s.drawing, p.Style());
    EnableFromChoices(dialog, s.onScreen);
    SetDialogTexts(dialog, u"DG_ARCTEXT",
                   {{id::TextLabel, u"DG_ATXT_TEXT"},
                    {id::HeightLabel, u"DG_ATXT_HEIGHT"},
                    {id::WidthLabel, u"DG_ATXT_WSCALE"},
                    {id::RadiusLabel, u"DG_ATXT_RADIUS"},
                    {id::AngleLabel, u"DG_ATXT_ANGLE"},
                    {id::CentreGroup, u"DG_ATXT_XYZ"},
                    {id::StyleLabel, u"DG_ATXT_STYLE"},
                    {id::AlignLabel, u"DG_ATXT_ALIGN"},
                    {id::Clockwise, u"DG_ATXT_CLOCKWISE"},
                    {id::CentreOnScreen, u"DG_ONSCREEN"},
                    {id::RadiusOnScreen, u"DG_ONSCREEN"},
                    {id::AngleOnScreen, u"DG_ONSCREEN"},
                    {id::HeightOnScreen, u"DG_ONSCREEN"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
}

// Moves the typed values into the prototype through its setters. Disabled fields are read as well,
// so a value chosen for on-screen input still receives what its field shows.
void TakeFields(platform::Window* dialog, ArcTextState& s)
{
    KxDbArcText& p = s.prototype;
    // Cut to the field limit with Utf16Prefix instead of a plain substring, as the text is UTF-16,
    // where one character may take two units.
    p.SetText(platform::Utf16Prefix(platform::GetDialogItemText(dialog, id::Text), kMaxTextFieldChars));
    p.SetCenter({ReadDialogNumber(dialog, id::X, kPointFieldChars), ReadDialogNumber(dialog, id::Y, kPointFieldChars)});
    p.SetZ(ReadDialogNumber(dialog, id::Z, kPointFieldChars));
    // Values not above 0 are refused, as the arc text's setters take 0 for the style's.
    if (const double height = ReadDialogNumber(dialog, id::Height, kValueFieldChars); height > 0)
        p.SetHeight(height);
    // A width of 0.8 is stored; 0 or -1 leaves the prototype's factor as it was.
    if (const double width = ReadDialogNumber(dialog, id::Width, kValueFieldChars); width > 0)
        p.SetWidthFactor(width);
    const std::u16string angle(platform::Utf16Prefix(platform::GetDialogItemText(dialog, id::Angle), kValueFieldChars));
    // Text that does not parse as an angle in the drawing's unit gives no value, and the prototype
    // keeps its angle. Init formats with the same unit, so an untouched field can be read back.
    if (const std::optional<double> direction = ParseAngle(kAngleUnitOfDrawing, s.drawing, angle, false))
        p.SetAngle(*direction);
    // Unlike the height and the width, the radius goes to its setter without a test for being
    // above 0.
    p.SetRadius(ReadDialogNumber(dialog, id::Radius, kValueFieldChars));
    p.SetDirection(IsItemChecked(dialog, id::Clockwise) ? 1 : 0);
}

// The on-screen cases leave the switch with break and reach the enabling at the end; the others
// return, as they do not affect which fields are enabled.
void OnCommand(platform::Window* dialog, ArcTextState& s, int item, std::uint32_t code)
{
    switch (item) {
    case id::CentreOnScreen:
        // Read back from the control, so the choice follows what the box shows instead of being
        // toggled separately.
        s.onScreen.centre = IsItemChecked(dialog, item);
        break;
    case id::RadiusOnScreen:
        s.onScreen.radius = IsItemChecked(dialog, item);
        break;
    case id::AngleOnScreen:
        s.onScreen.angle = IsItemChecked(dialog, item);
        break;
    case id::HeightOnScreen:
        s.onScreen.height = IsItemChecked(dialog, item);
        break;
    case id::Align:
        // A combo box also sends commands for other events, such as opening its list; only a
        // changed selection counts.
        if (code == platform::notify::ComboSelChange)
            s.prototype.SetAlignment(platform::ComboGetCurSel(platform::GetDialogItem(dialog, id::Align)));
        return;
    case id::Style:
        // No style found for the selected row leaves the prototype's style alone.
        if (code == platform::notify::ComboSelChange)
            if (KxDbTextStyle* style = ChosenTextStyle(platform::GetDialogItem(dialog, id::Style), s.drawing))
                s.prototype.SetTextStyle(style);
        return;
    case id::StyleManager:
        // The style manager may answer with no style or with the current one; the setter is called
        // only for a different one.
        if (KxDbTextStyle* style =
                ManageTextStyles(dialog, platform::GetDialogItem(dialog, id::Style), s.drawing, s.prototype.Style());
            style && style != s.prototype.Style())
            s.prototype.SetTextStyle(style);
        return;
    case platform::kIdOk:
        // The fields must be read before the dialog ends, while its controls still exist.
        TakeFields(dialog, s);
        platform::EndDialog(dialog, platform::kIdOk);
        return;
    default:
        // Everything not handled above lands here, including commands from the edit fields.
        HandleCancelAndHelp(dialog, item, platform::kIdCancel, s.drawing, kHelpTopic);
        return;
    }
    EnableFromChoices(dialog, s.onScreen);
}

void RegisterTemplate()
{
    using namespace platform;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    const std::uint32_t box = style::TabStop | button_style::AutoCheckBox;
    const std::uint32_t list = style::TabStop | style::VScroll | combo_style::DropDownList;
    DialogTemplate t;
    t.caption = u"New Arc Text object";
    t.width = 290;
    t.height = 202;
    // Identifiers must match those used by Init and OnCommand. Init replaces the captions it has
    // language keys for; the "..." button has none and keeps its caption from here.
    t.controls = {
        {control_class::Static, u"Text contents :", id::TextLabel, 7, 7, 276, 10, 0},
        {control_class::Edit, u"", id::Text, 7, 19, 276, 12, edit},
        {control_class::Static, u"Radius :", id::RadiusLabel, 7, 42, 60, 10, 0},
        {control_class::Edit, u"", id::Radius, 70, 40, 60, 12, edit},
        {control_class::Button, u"Specify on-screen", id::RadiusOnScreen, 136, 41, 40, 10, box},
        {control_class::Static, u"Position Angle :", id::AngleLabel, 7, 60, 60, 10, 0},
        {control_class::Edit, u"", id::Angle, 70, 58, 60, 12, edit},
        {control_class::Button, u"Specify on-screen", id::AngleOnScreen, 136, 59, 40, 10, box},
        {control_class::Static, u"Height :", id::HeightLabel, 7, 78, 60, 10, 0},
        {control_class::Edit, u"", id::Height, 70, 76, 60, 12, edit},
        {control_class::Button, u"Specify on-screen", id::HeightOnScreen, 136, 77, 40, 10, box},
        {control_class::Static, u"Width factor :", id::WidthLabel, 7, 96, 60, 10, 0},
        {control_class::Edit, u"", id::Width, 70, 94, 60, 12, edit},
        {control_class::Static, u"Alignment :", id::AlignLabel, 7, 116, 60, 10, 0},
        {control_class::ComboBox, u"", id::Align, 70, 114, 80, 60, list},
        {control_class::Static, u"Text Style :", id::StyleLabel, 7, 134, 60, 10, 0},
        {control_class::ComboBox, u"", id::Style, 70, 132, 80, 120, list},
        {control_class::Button, u"...", id::StyleManager, 154, 132, 16, 13, style::TabStop},
        {control_class::Button, u"Clockwise direction", id::Clockwise, 7, 152, 150, 10, box},
        {control_class::Button, u"Specify on-screen", id::CentreOnScreen, 186, 52, 90, 10, box},
        {control_class::Edit, u"", id::X, 186, 66, 90, 12, edit},
        {control_class::Edit, u"", id::Y, 186, 82, 90, 12, edit},
        {control_class::Edit, u"", id::Z, 186, 98, 90, 12, edit},
        {control_class::Button, u"Center Point", id::CentreGroup, 180, 40, 103, 88, button_style::GroupBox},
        {control_class::Button, u"OK", kIdOk, 119, 182, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 175, 182, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 231, 182, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kArcTextTemplate, t);
}

} // namespace arc_text_dialog_detail

bool ArcTextDialog(platform::Window* owner, KxDbDrawing* drawing, KxDbArcText& prototype, KxArcTextOnScreen& onScreen)
{
    using namespace arc_text_dialog_detail;
    // Has to come before the run, which finds the template by its name.
    RegisterTemplate();
    ArcTextState s{drawing, prototype, onScreen, {}};
    return RunFamilyDialog(
        kArcTextTemplate, owner, EngineArea<ArcTextPlace>().position, s.guard,
        [&](platform::Window* dialog) { Init(dialog, s); },
        [&](platform::Window* dialog, int item, std::uint32_t code) { OnCommand(dialog, s, item, code); });
}

} // namespace kx
