/*
 * Lets the user set up a text prototype before it is placed, with one set of functions serving
 * both kinds of text. TextObjectDialog finds out which kind it was given, picks the matching
 * template and passes a shared state to Init and OnCommand. Alignment and style choices go
 * straight to the prototype, while the typed fields wait for TakeFields at OK. The on-screen
 * choices both decide which fields are enabled and go back to the caller. A guard in the state
 * keeps changes made by the program from being handled as the user's.
 */
#include "dialogs/text_object_dialog.h"

#include "commands/text_dialog_hook.h"
#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "dialogs/text_dialog_fields.h"
#include "entities/text.h"
#include "entities/text_creation.h"
#include "entities/window_text.h"
#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/host_events.h"
#include "foundation/number_format.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace text_object_dialog_detail {

namespace id = text_object_id;

constexpr int kHelpTopic = 18;

// Where each dialog was last left in this run.
struct TextObjectPlaces {
    DialogScreenPosition text;
    DialogScreenPosition winText;
};

// The references lead to the caller's own objects, so changes show there at once. TextObjectDialog
// returns early unless at least one of text and win is set, and the helpers below rely on this
// when they fall back to win.
struct TextObjectState {
    KxDbDrawing* drawing;
    KxDbTextEntity& prototype;
    KxDbText* text;   // the single-line prototype, or null
    KxDbTextWin* win; // the window-font prototype, or null
    KxTextOnScreen& onScreen;
    DialogUpdateGuard guard;
};

// The two kinds have setters of the same names but no common interface for them.
template <class Change>
void ChangePrototype(TextObjectState& s, Change change)
{
    // The change is a generic callable compiled for both classes, so it may use just the members
    // that both of them have.
    if (s.text)
        change(*s.text);
    else
        change(*s.win);
}

int PrototypeAlignment(const TextObjectState& s)
{
    return s.text ? s.text->alignment : s.win->alignment;
}

// A field can be edited as long as its value is not to be given in the drawing. The single point
// choice governs all three coordinates.
void EnableFromChoices(platform::Window* dialog, const KxTextOnScreen& onScreen)
{
    EnableItem(dialog, id::Height, !onScreen.height);
    EnableItem(dialog, id::Angle, !onScreen.angle);
    for (int item : {id::X, id::Y, id::Z})
        EnableItem(dialog, item, !onScreen.point);
}

void Init(platform::Window* dialog, TextObjectState& s)
{
    // Filling the controls can send notifications. While the hold is in force OnCommand swallows
    // them, so the starting values are not applied to the prototype again as if the user had
    // chosen them.
    DialogUpdateGuard::Hold hold(s.guard);
    SetDialogIcons(dialog);
    const KxDbTextEntity& p = s.prototype;
    if (!p.Text().empty())
        platform::SetDialogItemText(dialog, id::Text, p.Text());
    for (auto [item, value] : {std::pair{id::X, p.position.x},
                               {id::Y, p.position.y},
                               {id::Z, p.Z()},
                               {id::Height, p.ShownHeight()},
                               {id::Width, p.ShownWidthFactor()}})
        platform::SetDialogItemText(dialog, item, FormatReal(value, kTextFieldDecimals));
    // The rotation is shown in the drawing's angle unit. TakeFields parses it with the same unit
    // constant, and the two must stay in step or an untouched angle would change at OK.
    platform::SetDialogItemText(dialog, id::Angle, FormatAngle(kAngleUnitOfDrawing, s.drawing, true, p.rotation));
    CheckItem(dialog, id::PointOnScreen, s.onScreen.point);
    CheckItem(dialog, id::HeightOnScreen, s.onScreen.height);
    CheckItem(dialog, id::AngleOnScreen, s.onScreen.angle);
    // These controls are in the single-line template alone. The obliquing is held in radians and
    // shown in degrees: about 0.2618 appears as 15.
    if (s.text) {
        platform::SetDialogItemText(dialog, id::Oblique,
                                    FormatReal(s.text->ShownOblique() * kDegreesPerRadian, kTextFieldDecimals));
        CheckItem(dialog, id::UpsideDown, (s.text->genFlags & kTextUpsideDown) != 0);
        CheckItem(dialog, id::Backward, (s.text->genFlags & kTextBackward) != 0);
    }
    FillTextAlignments(platform::GetDialogItem(dialog, id::Align), PrototypeAlignment(s));
    FillTextStyles(platform::GetDialogItem(dialog, id::Style), s.drawing, s.prototype.Style());
    EnableFromChoices(dialog, s.onScreen);
    SetDialogTexts(dialog, s.text ? u"DG_TEXT" : u"DG_TEXTWIN",
                   {{id::TextLabel, u"DG_TXT_TEXT"},
                    {id::HeightLabel, u"DG_TXT_HEIGHT"},
                    {id::WidthLabel, u"DG_TXT_WSCALE"},
                    {id::AngleLabel, u"DG_TXT_ANGLE"},
                    {id::PointGroup, u"DG_TXT_XYZ"},
                    {id::StyleLabel, u"DG_TXT_STYLE"},
                    {id::AlignLabel, u"DG_TXT_ALIGN"},
                    {id::PointOnScreen, u"DG_ONSCREEN"},
                    {id::AngleOnScreen, u"DG_ONSCREEN"},
                    {id::HeightOnScreen, u"DG_ONSCREEN"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
    // The window-font template has no such controls, so their texts are set separately from the
    // shared ones.
    if (s.text)
        SetDialogItemTexts(dialog,
                           {{id::ObliqueLabel, u"DG_TXT_OBLIQUE"},
                            {id::UpsideDown, u"DG_TXT_UPDOWN"},
                            {id::Backward, u"DG_TXT_BACKWARD"}});
}

void TakeAlignment(platform::Window* dialog, TextObjectState& s)
{
    const std::optional<int> chosen = ChosenTextAlignment(platform::GetDialogItem(dialog, id::Align));
    if (!chosen)
        return;
    // The code is copied out of the optional so that the generic lambda can capture a plain value
    // for either kind of text.
    const int code = *chosen;
    ChangePrototype(s, [code](auto& text) { text.SetAlignment(code); });
    // This restores the general state first, and the special cases below then override it. Going
    // from Aligned to Left Top, for example, enables the height again, because choosing Aligned
    // had cleared its on-screen choice.
    EnableFromChoices(dialog, s.onScreen);
    if (code == kTextAligned) {
        // The height follows from the baseline's two points.
        EnableItem(dialog, id::Height, false);
        // The choice is cleared in the state as well as in the check box, because the caller reads
        // the state to learn what the user will give in the drawing.
        s.onScreen.height = false;
        CheckItem(dialog, id::HeightOnScreen, false);
    }
    // Fit is the one alignment that locks the width factor; choosing any other unlocks it again.
    EnableItem(dialog, id::Width, code != kTextFit);
}

void TakeStyle(platform::Window* dialog, TextObjectState& s)
{
    // Without a selection or a drawing there is no style to take, and the prototype keeps the one
    // it has.
    if (KxDbTextStyle* style = ChosenTextStyle(platform::GetDialogItem(dialog, id::Style), s.drawing))
        s.prototype.SetTextStyle(style);
}

void ManageStyles(platform::Window* dialog, TextObjectState& s)
{
    KxDbTextStyle* chosen = nullptr;
    {
        // The hold covers the manager and the refilling of the list, and ends with this block
        // before the style is applied.
        DialogUpdateGuard::Hold hold(s.guard);
        chosen = ManageTextStyles(dialog, platform::GetDialogItem(dialog, id::Style), s.drawing, s.prototype.Style());
    }
    // The chosen style differs from the prototype's own when, for instance, that one was removed
    // in the manager and the list fell back to its first entry. An unchanged style is not set a
    // second time.
    if (chosen && chosen != s.prototype.Style())
        s.prototype.SetTextStyle(chosen);
}

bool HasVisibleCharacter(std::u16string_view text)
{
    // Character codes from 32 upwards count, so a single space passes. An empty text or one made
    // up of control characters such as tabs is refused.
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 32; });
}

void RefuseEmptyText(platform::Window* dialog)
{
    platform::MessageBoxRequest request;
    request.owner = dialog;
    request.text = DialogText(u"DG_TXT_NOTEXT");
    request.caption = DialogText(u"DG_TEXT");
    request.icon = platform::MessageIcon::Error;
    platform::ShowMessageBox(request);
}

// False, the dialog staying open, for contents without a visible character.
bool TakeFields(platform::Window* dialog, TextObjectState& s)
{
    // The text is cut before it is checked, so the check applies to exactly what would be stored.
    // Nothing has been written to the prototype yet, so a refusal leaves it as it was.
    const std::u16string typed = platform::GetDialogItemText(dialog, id::Text);
    const std::u16string contents(platform::Utf16Prefix(typed, kMaxTextFieldChars));
    if (!HasVisibleCharacter(contents)) {
        RefuseEmptyText(dialog);
        return false;
    }
    const CGePoint point(ReadDialogNumber(dialog, id::X, kPointFieldChars),
                         ReadDialogNumber(dialog, id::Y, kPointFieldChars));
    const double height = ReadDialogNumber(dialog, id::Height, kValueFieldChars);
    const double width = ReadDialogNumber(dialog, id::Width, kValueFieldChars);
    const std::u16string angleText(
        platform::Utf16Prefix(platform::GetDialogItemText(dialog, id::Angle), kValueFieldChars));
    // An entry that cannot be parsed yields no value, and the prototype then keeps its present
    // rotation.
    const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, s.drawing, angleText, false);
    // The alignment is passed back unchanged, since TakeAlignment has already put the user's
    // choice into the prototype.
    ChangePrototype(s, [&](auto& text) {
        SetTextValues(text, contents, point, text.alignment, height, width, angle.value_or(text.rotation));
    });
    // The point handed over above has just X and Y, so the elevation is set on its own.
    s.prototype.SetZ(ReadDialogNumber(dialog, id::Z, kPointFieldChars));
    if (s.text) {
        // The field holds degrees and the entity radians, the reverse of the conversion in Init:
        // 15 typed stores about 0.2618.
        s.text->SetOblique(ReadDialogNumber(dialog, id::Oblique, kValueFieldChars) * kRadiansPerDegree);
        s.text->SetUpsideDown(IsItemChecked(dialog, id::UpsideDown));
        s.text->SetBackward(IsItemChecked(dialog, id::Backward));
    }
    return true;
}

bool OnCommand(platform::Window* dialog, TextObjectState& s, int item, std::uint32_t code)
{
    // Notifications raised while the program itself changes controls are reported as handled and
    // go no further.
    if (s.guard.IsSet())
        return true;
    switch (item) {
    case id::PointOnScreen:
        s.onScreen.point = IsItemChecked(dialog, item);
        EnableFromChoices(dialog, s.onScreen);
        return true;
    case id::HeightOnScreen:
        s.onScreen.height = IsItemChecked(dialog, item);
        EnableItem(dialog, id::Height, !s.onScreen.height);
        return true;
    case id::AngleOnScreen:
        s.onScreen.angle = IsItemChecked(dialog, item);
        EnableItem(dialog, id::Angle, !s.onScreen.angle);
        return true;
    case id::Align:
        // The list also sends other notifications, such as for opening and closing; just a changed
        // selection alters the prototype.
        if (code == platform::notify::ComboSelChange)
            TakeAlignment(dialog, s);
        return true;
    case id::Style:
        if (code == platform::notify::ComboSelChange)
            TakeStyle(dialog, s);
        return true;
    case id::StyleManager:
        ManageStyles(dialog, s);
        return true;
    case id::Help:
        FireHostEvent<HostEvent::Help>(static_cast<void*>(s.drawing), kHelpTopic);
        return true;
    case platform::kIdOk:
        // The dialog ends when the fields were accepted. Otherwise it stays open after the message
        // so that the user can correct the contents.
        if (TakeFields(dialog, s))
            platform::EndDialog(dialog, platform::kIdOk);
        return true;
    case platform::kIdCancel:
        platform::EndDialog(dialog, platform::kIdCancel);
        return true;
    default:
        return false;
    }
}

// Both templates are built from one control list, so a control added to that list appears in both
// dialogs. Controls for single-line texts belong in the separate list.
void RegisterTemplates()
{
    using namespace platform;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    const std::uint32_t box = style::TabStop | button_style::AutoCheckBox;
    // The lists are drop-down lists without free typing, and they are not given a sort style.
    // ChosenTextAlignment needs the entries to stay in the order in which they were added.
    const std::uint32_t list = style::TabStop | style::VScroll | combo_style::DropDownList;
    // The window-font dialog leaves out the obliquing and the two flags.
    const std::vector<ControlSpec> singleLineOnly = {
        {control_class::Static, u"Obliquing :", id::ObliqueLabel, 7, 98, 60, 10, 0},
        {control_class::Edit, u"", id::Oblique, 70, 96, 60, 12, edit},
        {control_class::Button, u"Upside down", id::UpsideDown, 7, 150, 110, 10, box},
        {control_class::Button, u"Backward", id::Backward, 7, 164, 110, 10, box},
    };
    DialogTemplate t;
    t.caption = u"New Text object";
    t.width = 290;
    t.height = 202;
    t.controls = {
        {control_class::Static, u"Text contents :", id::TextLabel, 7, 7, 276, 10, 0},
        {control_class::Edit, u"", id::Text, 7, 19, 276, 12, edit},
        {control_class::Static, u"Height :", id::HeightLabel, 7, 42, 60, 10, 0},
        {control_class::Edit, u"", id::Height, 70, 40, 60, 12, edit},
        {control_class::Button, u"Specify on-screen", id::HeightOnScreen, 136, 41, 80, 10, box},
        {control_class::Static, u"Rotation :", id::AngleLabel, 7, 60, 60, 10, 0},
        {control_class::Edit, u"", id::Angle, 70, 58, 60, 12, edit},
        {control_class::Button, u"Specify on-screen", id::AngleOnScreen, 136, 59, 80, 10, box},
        {control_class::Static, u"Width factor :", id::WidthLabel, 7, 80, 60, 10, 0},
        {control_class::Edit, u"", id::Width, 70, 78, 60, 12, edit},
        {control_class::Static, u"Alignment :", id::AlignLabel, 7, 116, 60, 10, 0},
        {control_class::ComboBox, u"", id::Align, 70, 114, 80, 120, list},
        {control_class::Static, u"Text Style :", id::StyleLabel, 7, 134, 60, 10, 0},
        {control_class::ComboBox, u"", id::Style, 70, 132, 80, 120, list},
        {control_class::Button, u"...", id::StyleManager, 154, 132, 16, 13, style::TabStop},
        {control_class::Button, u"Specify on-screen", id::PointOnScreen, 186, 52, 90, 10, box},
        {control_class::Edit, u"", id::X, 186, 66, 90, 12, edit},
        {control_class::Edit, u"", id::Y, 186, 82, 90, 12, edit},
        {control_class::Edit, u"", id::Z, 186, 98, 90, 12, edit},
        {control_class::Button, u"Insertion Point", id::PointGroup, 180, 40, 103, 88, button_style::GroupBox},
        {control_class::Button, u"OK", kIdOk, 119, 182, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 175, 182, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 231, 182, 50, 14, style::TabStop},
    };
    // The copy is taken before the single-line controls are appended to t, which is what keeps
    // them out of the window-font dialog.
    DialogTemplate winText = t;
    winText.caption = u"New WinText object";
    RegisterDialogTemplate(kWinTextObjectTemplate, winText);
    t.controls.insert(t.controls.end(), singleLineOnly.begin(), singleLineOnly.end());
    RegisterDialogTemplate(kTextObjectTemplate, t);
}

} // namespace text_object_dialog_detail

bool TextObjectDialog(platform::Window* owner, KxDbDrawing* drawing, KxDbTextEntity& prototype,
                      KxTextOnScreen& onScreen)
{
    using namespace text_object_dialog_detail;
    auto* text = dynamic_cast<KxDbText*>(&prototype);
    auto* win = dynamic_cast<KxDbTextWin*>(&prototype);
    // A prototype of any other kind has no matching template, so the call answers false without
    // showing anything.
    if (!text && !win)
        return false;
    RegisterTemplates();
    // The guard in the last member starts clear. The state holds references, so alignment, style
    // and on-screen choices reach the caller even if the dialog is cancelled later.
    TextObjectState s{drawing, prototype, text, win, onScreen, {}};
    TextObjectPlaces& places = EngineArea<TextObjectPlaces>();
    // Each kind of text has its own kept position, so moving one dialog does not shift the other.
    KeptDialogPosition place(text ? places.text : places.winText);
    const std::intptr_t result = platform::DialogBox(
        text ? kTextObjectTemplate : kWinTextObjectTemplate, owner,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog:
                place.Place(dialog);
                Init(dialog, s);
                return 0;
            case platform::Message::Move:
                place.Track(dialog, kind);
                return 0;
            case platform::Message::Command:
                // The answer tells the dialog whether the command was handled; OnCommand returns
                // false for controls it does not know.
                return OnCommand(dialog, s, platform::CommandId(w), platform::CommandCode(w)) ? 1 : 0;
            default:
                return 0;
            }
        });
    return result == platform::kIdOk;
}

} // namespace kx
