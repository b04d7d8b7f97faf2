/*
 * Edits the prototype of an attribute definition in a modal dialog. AttDefDialog ties the drawing,
 * the caller's prototype and point choice, and a remembered align-below choice into one
 * AttDefState, which Init shows in the controls and OnCommand updates. Modes, alignment and style
 * reach the prototype as soon as they change; the text and number fields wait for OK, when
 * TakeFields checks the tag and stores them. EnableFromChoices is the common place that derives
 * which fields can be edited, and it has to run after each change it depends on.
 */
#include "dialogs/attdef_dialog.h"

#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/text_style.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "dialogs/text_dialog_fields.h"
#include "entities/attrib.h"
#include "foundation/app_name.h"
#include "foundation/engine_context.h"
#include "foundation/number_format.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

#include <optional>

namespace kx {

namespace attdef_dialog_detail {

namespace id = attdef_id;

constexpr int kHelpTopic = 33;

// Pairs a check box with the mode bit it stands for.
struct ModeBox {
    int item;
    uint32_t bit;
};
// Init walks this table to set the boxes and OnCommand to find the bit to flip, so a new mode
// needs a row here, a control in the template and a caption key in Init.
constexpr ModeBox kModeBoxes[] = {
    {id::Invisible, kAttInvisible}, {id::Constant, kAttConstant}, {id::Verify, kAttVerify},
    {id::Preset, kAttPreset},       {id::Lock, kAttLockPosition}, {id::MultiLine, kAttMultiline},
};

// What the dialog keeps for the run of the engine: its place, and the align-below choice.
struct AttDefMemory {
    DialogScreenPosition position;
    // AttDefState refers to this field directly, so a change made in the dialog is remembered at
    // once, even if the dialog is then cancelled.
    bool alignBelow = false;
};

// Lives for one run of the dialog. Its references lead to the caller's prototype and point choice
// and to the kept AttDefMemory, so handlers change the originals.
struct AttDefState {
    KxDbDrawing* drawing;
    KxDbAttrib& prototype;
    bool& pointOnScreen;
    bool& alignBelow;
    DialogUpdateGuard guard;
};

// Two conditions decide. Aligning below the previous definition disables the coordinates and all
// the text settings; giving the point on screen disables the coordinates alone. With align-below
// off and the point on screen, the height can be typed but X cannot.
void EnableFromChoices(platform::Window* dialog, const AttDefState& s)
{
    const bool settings = !s.alignBelow;
    const bool point = settings && !s.pointOnScreen;
    for (int item : {id::XLabel, id::X, id::YLabel, id::Y, id::ZLabel, id::Z})
        EnableItem(dialog, item, point);
    for (int item : {id::AlignLabel, id::Align, id::StyleLabel, id::Style, id::HeightLabel, id::Height, id::AngleLabel,
                     id::Angle, id::WidthLabel})
        EnableItem(dialog, item, settings);
    // The boundary width needs the multiline mode as well, while its label follows the text
    // settings alone. The mode is read from the prototype, so it must be updated before this is
    // called.
    EnableItem(dialog, id::Width, settings && (s.prototype.mode & kAttMultiline));
}

// Shows the prototype and the two choices in the controls. The fields are enabled after everything
// is filled in, and the language texts are set last.
void Init(platform::Window* dialog, AttDefState& s)
{
    // Held for the whole filling, on the same guard that RunFamilyDialog is given.
    DialogUpdateGuard::Hold hold(s.guard);
    SetDialogIcons(dialog);
    const KxDbAttrib& p = s.prototype;
    platform::SetDialogItemText(dialog, id::Tag, p.Tag());
    platform::SetDialogItemText(dialog, id::Prompt, p.Prompt());
    platform::SetDialogItemText(dialog, id::Value, p.Value());
    // A box is checked when its bit is set in the prototype. OnCommand flips bits instead of
    // reading the boxes, so both must start out in agreement.
    for (const ModeBox& box : kModeBoxes)
        CheckItem(dialog, box.item, (p.mode & box.bit) != 0);
    CheckItem(dialog, id::PointOnScreen, s.pointOnScreen);
    CheckItem(dialog, id::AlignBelow, s.alignBelow);
    // Height and boundary width are the prototype's own values, formatted with the coordinates as
    // plain real numbers and not as distances in the drawing's units.
    for (auto [item, value] : {std::pair{id::X, p.position.x},
                               {id::Y, p.position.y},
                               {id::Z, p.Z()},
                               {id::Height, p.height},
                               {id::Width, p.boundaryWidth}})
        platform::SetDialogItemText(dialog, item, FormatReal(value, kTextFieldDecimals));
    platform::SetDialogItemText(dialog, id::Angle, FormatAngle(kAngleUnitOfDrawing, s.drawing, true, p.rotation));
    FillTextAlignments(platform::GetDialogItem(dialog, id::Align), p.alignment);
    FillTextStyles(platform::GetDialogItem(dialog, id::Style), s.drawing, p.Style());
    EnableFromChoices(dialog, s);
    SetDialogTexts(dialog, u"DG_ATTDEF",
                   {{id::ModeGroup, u"DG_ATTDEF_MODE"},
                    {id::Invisible, u"DG_ATTDEF_INVIS"},
                    {id::Constant, u"DG_ATTDEF_CONST"},
                    {id::Verify, u"DG_ATTDEF_VERIFY"},
                    {id::Preset, u"DG_ATTDEF_PRESET"},
                    {id::Lock, u"DG_ATTDEF_LOCK"},
                    {id::MultiLine, u"DG_ATTDEF_MTEXT"},
                    {id::AttributeGroup, u"DG_ATTDEF_ATT"},
                    {id::TagLabel, u"DG_ATTDEF_TAG"},
                    {id::PromptLabel, u"DG_ATTDEF_PROMPT"},
                    {id::ValueLabel, u"DG_ATTDEF_VALUE"},
                    {id::SettingsGroup, u"DG_ATTDEF_TSET"},
                    {id::AlignLabel, u"DG_ATTDEF_ALIGN"},
                    {id::StyleLabel, u"DG_ATTDEF_STYLE"},
                    {id::HeightLabel, u"DG_ATTDEF_HEIGHT"},
                    {id::AngleLabel, u"DG_ATTDEF_ANGLE"},
                    {id::WidthLabel, u"DG_ATTDEF_WIDTH"},
                    {id::PointGroup, u"DG_ATTDEF_XYZ"},
                    {id::PointOnScreen, u"DG_ONSCREEN"},
                    {id::AlignBelow, u"DG_ATTDEF_PREV"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
}

// Stores the chosen alignment and adjusts the fields to it. A list without a usable choice changes
// nothing.
void TakeAlignment(platform::Window* dialog, AttDefState& s)
{
    const std::optional<int> code = ChosenTextAlignment(platform::GetDialogItem(dialog, id::Align));
    if (!code)
        return;
    s.prototype.SetAlignment(*code);
    EnableFromChoices(dialog, s);
    // For the aligned kind the height is not typed. This must follow EnableFromChoices, which
    // would switch the field on again.
    if (*code == kTextAligned)
        EnableItem(dialog, id::Height, false);
}

// Shows an error box owned by the dialog; TakeFields then answers false and the dialog stays up
// for correction.
void RefuseEmptyTag(platform::Window* dialog)
{
    platform::MessageBoxRequest request;
    request.owner = dialog;
    request.text = DialogText(u"DG_ATTDEF_NOTAG");
    request.caption = GetAppNames().appName;
    request.icon = platform::MessageIcon::Error;
    platform::ShowMessageBox(request);
}

// The control's text cut to at most maxChars UTF-16 units, returned as a string of its own so that
// it does not depend on the temporary it was cut from.
std::u16string ItemText(platform::Window* dialog, int item, size_t maxChars)
{
    return std::u16string(platform::Utf16Prefix(platform::GetDialogItemText(dialog, item), maxChars));
}

// False, the dialog staying open, for an empty tag.
bool TakeFields(platform::Window* dialog, AttDefState& s)
{
    // The tag is read and tested before any setter runs, so a refused OK leaves the prototype's
    // texts, position and sizes untouched.
    const std::u16string tag = ItemText(dialog, id::Tag, kMaxTextFieldChars);
    if (tag.empty()) {
        RefuseEmptyTag(dialog);
        return false;
    }
    KxDbAttrib& p = s.prototype;
    p.SetTag(tag);
    p.SetPrompt(ItemText(dialog, id::Prompt, kMaxTextFieldChars));
    p.SetValue(ItemText(dialog, id::Value, kMaxTextFieldChars));
    // Coordinates are taken even when their fields are disabled, so the prototype then gets the
    // values the fields still show.
    p.SetPosition(
        {ReadDialogNumber(dialog, id::X, kPointFieldChars), ReadDialogNumber(dialog, id::Y, kPointFieldChars)});
    p.SetZ(ReadDialogNumber(dialog, id::Z, kPointFieldChars));
    const double height = ReadDialogNumber(dialog, id::Height, kValueFieldChars);
    // A height of 0 or less is ignored and the former one stays.
    if (height > 0)
        p.SetHeight(height);
    const double width = ReadDialogNumber(dialog, id::Width, kValueFieldChars);
    // Here a value not above 0 is stored as 0 instead of being ignored: 12.5 stays 12.5, and -3
    // becomes 0. Clearing the boundary is therefore possible, unlike clearing the height.
    p.boundaryWidth = width > 0 ? width : 0;
    // An angle that cannot be parsed in the drawing's unit leaves the rotation as it was.
    if (const std::optional<double> angle =
            ParseAngle(kAngleUnitOfDrawing, s.drawing, ItemText(dialog, id::Angle, kValueFieldChars), false))
        p.SetAngle(*angle);
    return true;
}

// Mode boxes are looked up in their table first; the remaining controls go through the switch.
void OnCommand(platform::Window* dialog, AttDefState& s, int item, std::uint32_t code)
{
    for (const ModeBox& box : kModeBoxes)
        if (item == box.item) {
            // Exclusive or flips just this box's bit and keeps the others: with Verify and Preset
            // set, a click on Verify leaves Preset alone. Each click must arrive here exactly
            // once, or box and bit drift apart.
            s.prototype.SetMode(s.prototype.mode ^ box.bit);
            // Multiline is the one mode that affects a field, the boundary width.
            if (item == id::MultiLine)
                EnableFromChoices(dialog, s);
            return;
        }
    switch (item) {
    case id::PointOnScreen:
        s.pointOnScreen = IsItemChecked(dialog, item);
        EnableFromChoices(dialog, s);
        return;
    case id::AlignBelow:
        // Writes through the reference into the kept memory, then updates the coordinates and the
        // text settings together.
        s.alignBelow = IsItemChecked(dialog, item);
        EnableFromChoices(dialog, s);
        return;
    case id::Align:
        // Other notifications from the list, such as opening or closing it, must not store
        // anything.
        if (code == platform::notify::ComboSelChange)
            TakeAlignment(dialog, s);
        return;
    case id::Style:
        // The style is set only when the selected row leads to one.
        if (code == platform::notify::ComboSelChange)
            if (KxDbTextStyle* style = ChosenTextStyle(platform::GetDialogItem(dialog, id::Style), s.drawing))
                s.prototype.SetTextStyle(style);
        return;
    case platform::kIdOk:
        // The dialog ends only if the fields were accepted; an empty tag keeps it open with
        // everything the user typed.
        if (TakeFields(dialog, s))
            platform::EndDialog(dialog, platform::kIdOk);
        return;
    default:
        // Receives Cancel and Help and also every command not handled above, such as those of the
        // edit fields.
        HandleCancelAndHelp(dialog, item, platform::kIdCancel, s.drawing, kHelpTopic);
    }
}

void RegisterTemplate()
{
    using namespace platform;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    const std::uint32_t box = style::TabStop | button_style::AutoCheckBox;
    const std::uint32_t list = style::TabStop | style::VScroll | combo_style::DropDownList;
    const std::uint32_t group = button_style::GroupBox;
    // The small buttons beside height, rotation and boundary width would do nothing: left out.
    DialogTemplate t;
    t.caption = u"Attribute Definition";
    t.width = 340;
    t.height = 222;
    // Init replaces the captions it has keys for. The X:, Y: and Z: labels have none and stay as
    // written here, though they have identifiers so that EnableFromChoices can grey them with
    // their fields.
    t.controls = {
        {control_class::Button, u"Mode", id::ModeGroup, 7, 7, 110, 96, group},
        {control_class::Button, u"Invisible", id::Invisible, 14, 20, 96, 10, box},
        {control_class::Button, u"Constant", id::Constant, 14, 33, 96, 10, box},
        {control_class::Button, u"Verify", id::Verify, 14, 46, 96, 10, box},
        {control_class::Button, u"Preset", id::Preset, 14, 59, 96, 10, box},
        {control_class::Button, u"Lock position", id::Lock, 14, 72, 96, 10, box},
        {control_class::Button, u"Multiple lines", id::MultiLine, 14, 85, 96, 10, box},
        {control_class::Button, u"Attribute", id::AttributeGroup, 124, 7, 209, 96, group},
        {control_class::Static, u"Tag :", id::TagLabel, 131, 22, 50, 10, 0},
        {control_class::Edit, u"", id::Tag, 184, 20, 142, 12, edit},
        {control_class::Static, u"Prompt :", id::PromptLabel, 131, 40, 50, 10, 0},
        {control_class::Edit, u"", id::Prompt, 184, 38, 142, 12, edit},
        {control_class::Static, u"Value :", id::ValueLabel, 131, 58, 50, 10, 0},
        {control_class::Edit, u"", id::Value, 184, 56, 142, 12, edit},
        {control_class::Button, u"Insertion Point", id::PointGroup, 7, 108, 110, 84, group},
        {control_class::Button, u"Specify on-screen", id::PointOnScreen, 14, 121, 96, 10, box},
        {control_class::Static, u"X:", id::XLabel, 14, 138, 14, 10, 0},
        {control_class::Edit, u"", id::X, 30, 136, 80, 12, edit},
        {control_class::Static, u"Y:", id::YLabel, 14, 156, 14, 10, 0},
        {control_class::Edit, u"", id::Y, 30, 154, 80, 12, edit},
        {control_class::Static, u"Z:", id::ZLabel, 14, 174, 14, 10, 0},
        {control_class::Edit, u"", id::Z, 30, 172, 80, 12, edit},
        {control_class::Button, u"Text Settings", id::SettingsGroup, 124, 108, 209, 84, group},
        {control_class::Static, u"Alignment :", id::AlignLabel, 131, 122, 60, 10, 0},
        {control_class::ComboBox, u"", id::Align, 194, 120, 132, 120, list},
        {control_class::Static, u"Text Style :", id::StyleLabel, 131, 136, 60, 10, 0},
        {control_class::ComboBox, u"", id::Style, 194, 134, 132, 120, list},
        {control_class::Static, u"Height :", id::HeightLabel, 131, 150, 60, 10, 0},
        {control_class::Edit, u"", id::Height, 194, 148, 110, 12, edit},
        {control_class::Static, u"Rotation :", id::AngleLabel, 131, 164, 60, 10, 0},
        {control_class::Edit, u"", id::Angle, 194, 162, 110, 12, edit},
        {control_class::Static, u"Boundary width :", id::WidthLabel, 131, 178, 60, 10, 0},
        {control_class::Edit, u"", id::Width, 194, 176, 110, 12, edit},
        {control_class::Button, u"Align below previous attribute definition", id::AlignBelow, 7, 200, 200, 10, box},
        {control_class::Button, u"OK", kIdOk, 171, 200, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 227, 200, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 283, 200, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kAttDefTemplate, t);
}

} // namespace attdef_dialog_detail

bool AttDefDialog(platform::Window* owner, KxDbDrawing* drawing, KxDbAttrib& prototype, bool& pointOnScreen)
{
    using namespace attdef_dialog_detail;
    // The template is registered before the run that looks it up by name.
    RegisterTemplate();
    // Taken by reference: a copy would lose the dialog's position and the align-below choice at
    // the end of the call.
    AttDefMemory& memory = EngineArea<AttDefMemory>();
    // The initialisers follow the order of the fields in AttDefState, so a field added in the
    // middle needs its value here at the same place.
    AttDefState s{drawing, prototype, pointOnScreen, memory.alignBelow, {}};
    return RunFamilyDialog(
        kAttDefTemplate, owner, memory.position, s.guard, [&](platform::Window* dialog) { Init(dialog, s); },
        [&](platform::Window* dialog, int item, std::uint32_t code) { OnCommand(dialog, s, item, code); });
}

} // namespace kx
