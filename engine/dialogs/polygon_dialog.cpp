/*
 * Shows a modal dialog that edits a private copy of the polygon settings and hands it back to the
 * caller on OK. PolygonDialog registers the template; its message handler then fills the controls
 * from the copy and passes the user's commands to OnCommand. Check boxes and radio buttons change
 * the copy at once, while typed numbers stay in their edits until OK, when Read checks and stores
 * them. Filling the controls can itself send commands, so Fill holds the guard in PolygonEdit and
 * the handler drops what arrives meanwhile.
 */
#include "dialogs/polygon_dialog.h"

#include "commands/command.h"
#include "commands/polygon_dialog_hook.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "foundation/dialog_item_format.h"
#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace kx {

namespace polygon_dialog_detail {

namespace id = polygon_id;

constexpr int kSidesChars = 5;
constexpr int kNumberChars = 12;

// Where the user last left the dialog in this run.
struct PolygonPlace {
    DialogScreenPosition position;
};

// The state of one run of the dialog: settings is a copy, so the caller's own stay untouched until
// PolygonDialog writes them back.
struct PolygonEdit {
    KxPolygonSettings settings;
    DialogUpdateGuard guard;
};

void Check(platform::Window* dialog, int item, bool on)
{
    platform::SetButtonCheck(platform::GetDialogItem(dialog, item), on ? 1 : 0);
}

bool IsChecked(platform::Window* dialog, int item)
{
    // Just the value 1 counts as checked; a box in another state reads as off.
    return platform::GetButtonCheck(platform::GetDialogItem(dialog, item)) == 1;
}

// A value's edit takes text only while the value is not picked on screen.
void EnableEdits(platform::Window* dialog, const KxPolygonSettings& s)
{
    // Both centre edits follow one flag. Disabling an edit leaves its text in place, so Read still
    // finds a number in a field that is to be picked on screen.
    for (auto [item, typed] : {std::pair{id::CentreX, !s.centreOnScreen},
                               {id::CentreY, !s.centreOnScreen},
                               {id::Radius, !s.radiusOnScreen},
                               {id::Rotation, !s.rotationOnScreen}})
        platform::EnableWindow(platform::GetDialogItem(dialog, item), typed);
}

void Fill(platform::Window* dialog, PolygonEdit& edit)
{
    // Held until the function returns, so that no text or check set below comes back as a command
    // of the user.
    DialogUpdateGuard::Hold hold(edit.guard);
    const KxPolygonSettings& s = edit.settings;
    SetDlgItemFormat(dialog, id::Sides, u"%d", {s.sides});
    platform::SetDialogItemText(dialog, id::CentreX, FormatReal(s.centre.x, kFieldDecimals));
    platform::SetDialogItemText(dialog, id::CentreY, FormatReal(s.centre.y, kFieldDecimals));
    platform::SetDialogItemText(dialog, id::Radius, FormatReal(s.radius, kFieldDecimals));
    // The rotation is kept in radians and shown in degrees: pi / 2 shows as 90. Read converts it
    // back.
    platform::SetDialogItemText(dialog, id::Rotation, FormatReal(s.rotation * kDegreesPerRadian, kFieldDecimals));
    Check(dialog, id::Inscribed, s.inscribed);
    Check(dialog, id::Circumscribed, !s.inscribed);
    Check(dialog, id::CentreOnScreen, s.centreOnScreen);
    Check(dialog, id::RadiusOnScreen, s.radiusOnScreen);
    Check(dialog, id::RotationOnScreen, s.rotationOnScreen);
    EnableEdits(dialog, s);
}

// Warns and puts the focus on the field to correct. The dialog stays open because Read then
// returns false and OnCommand skips EndDialog.
void Refuse(platform::Window* dialog, int item)
{
    KxCommand::WarnInvalidValue();
    platform::SetFocus(platform::GetDialogItem(dialog, item));
}

// The typed values into the settings; false, with the offending field named, when the count or the
// radius is out of range.
bool Read(platform::Window* dialog, KxPolygonSettings& s)
{
    // Zero lies below the smallest count, so a field that yields no number ends in the refusal
    // below.
    int sides = 0;
    GetDlgItemFormat(sides, kSidesChars, dialog, id::Sides);
    // Both bounds are allowed: 3 and 60 pass, 2 and 61 are refused.
    if (sides < kFewestPolygonSides || sides > kMostPolygonSides) {
        Refuse(dialog, id::Sides);
        return false;
    }
    const double radius = ReadDialogNumber(dialog, id::Radius, kNumberChars);
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused too.
    if (!(radius >= kSmallestPolygonRadius)) {
        Refuse(dialog, id::Radius);
        return false;
    }
    // Stored after both checks, so a refused OK leaves the numbers in the settings as they were.
    s.sides = sides;
    s.radius = radius;
    // The centre and the rotation have no range: whatever number the field reads as is taken.
    s.centre.Set(ReadDialogNumber(dialog, id::CentreX, kNumberChars),
                 ReadDialogNumber(dialog, id::CentreY, kNumberChars));
    // Degrees back to radians, the reverse of Fill: 90 becomes pi / 2.
    s.rotation = ReadDialogNumber(dialog, id::Rotation, kNumberChars) * kRadiansPerDegree;
    return true;
}

// Acts on the item alone. The edits have no case here, so typing changes nothing in the settings
// before OK.
void OnCommand(platform::Window* dialog, PolygonEdit& edit, int item)
{
    KxPolygonSettings& s = edit.settings;
    switch (item) {
    case id::Inscribed:
    case id::Circumscribed:
        // The radio buttons are not of the automatic kind, so both marks are set here from the one
        // flag, which keeps exactly one of them on.
        s.inscribed = item == id::Inscribed;
        Check(dialog, id::Inscribed, s.inscribed);
        Check(dialog, id::Circumscribed, !s.inscribed);
        break;
    case id::CentreOnScreen:
        // An automatic check box has already flipped itself when its command arrives, so the new
        // state is read from the control; the edits it governs follow at once.
        s.centreOnScreen = IsChecked(dialog, item);
        EnableEdits(dialog, s);
        break;
    case id::RadiusOnScreen:
        s.radiusOnScreen = IsChecked(dialog, item);
        EnableEdits(dialog, s);
        break;
    case id::RotationOnScreen:
        s.rotationOnScreen = IsChecked(dialog, item);
        EnableEdits(dialog, s);
        break;
    case platform::kIdOk:
        // The dialog closes when Read accepts the values; otherwise it stays open with the focus
        // on the refused field.
        if (Read(dialog, s))
            platform::EndDialog(dialog, platform::kIdOk);
        break;
    case platform::kIdCancel:
        platform::EndDialog(dialog, platform::kIdCancel);
        break;
    default:
        break;
    }
}

void RegisterTemplate()
{
    using namespace platform;
    // Positions and sizes are in dialog units. The captions are the template's own texts;
    // PolygonDialog sets the keyed ones by id when the dialog opens, so a control added here with
    // a caption needs an entry in that list as well. The "X:" and "Y:" labels have id 0 and no
    // entry.
    DialogTemplate t;
    t.caption = u"Draw Polygon";
    t.width = 200;
    t.height = 206;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    // OnCommand relies on AutoCheckBox: it reads the box after the click and does not flip it
    // itself.
    const std::uint32_t box = style::TabStop | button_style::AutoCheckBox;
    t.controls = {
        {control_class::Static, u"Number of vertices :", id::SidesLabel, 7, 9, 90, 10, 0},
        {control_class::Edit, u"", id::Sides, 100, 7, 40, 12, edit},
        {control_class::Button, u"Inscribed to circle", id::Inscribed, 7, 24, 186, 10,
         style::TabStop | button_style::RadioButton},
        {control_class::Button, u"Circumscribed about circle", id::Circumscribed, 7, 36, 186, 10,
         button_style::RadioButton},
        {control_class::Button, u"Center point", id::CentreGroup, 7, 50, 186, 46, button_style::GroupBox},
        {control_class::Button, u"Specify on-screen", id::CentreOnScreen, 14, 62, 170, 10, box},
        {control_class::Static, u"X:", 0, 14, 80, 12, 10, 0},
        {control_class::Edit, u"", id::CentreX, 28, 78, 66, 12, edit},
        {control_class::Static, u"Y:", 0, 102, 80, 12, 10, 0},
        {control_class::Edit, u"", id::CentreY, 116, 78, 66, 12, edit},
        {control_class::Button, u"Radius", id::RadiusGroup, 7, 100, 186, 38, button_style::GroupBox},
        {control_class::Button, u"Specify on-screen", id::RadiusOnScreen, 14, 112, 170, 10, box},
        {control_class::Static, u"Radius :", id::RadiusLabel, 14, 126, 60, 10, 0},
        {control_class::Edit, u"", id::Radius, 80, 124, 80, 12, edit},
        {control_class::Button, u"Rotation", id::RotationGroup, 7, 142, 186, 38, button_style::GroupBox},
        {control_class::Button, u"Specify on-screen", id::RotationOnScreen, 14, 154, 170, 10, box},
        {control_class::Static, u"Angle :", id::RotationLabel, 14, 168, 60, 10, 0},
        {control_class::Edit, u"", id::Rotation, 80, 166, 80, 12, edit},
        {control_class::Button, u"OK", kIdOk, 33, 186, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 87, 186, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 141, 186, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kPolygonTemplate, t);
}

} // namespace polygon_dialog_detail

bool PolygonDialog(KxPolygonSettings& settings, platform::Window* parent)
{
    using namespace polygon_dialog_detail;
    RegisterTemplate();
    PolygonEdit edit{settings, {}};
    // EngineArea is asked by type, so a struct of this dialog's own keeps its position apart from
    // those of other dialogs.
    KeptDialogPosition place(EngineArea<PolygonPlace>().position);
    const std::intptr_t result = platform::DialogBox(
        kPolygonTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog:
                place.Place(dialog);
                SetDialogIcons(dialog);
                SetDialogTexts(dialog, u"DG_POLYGON",
                               {{id::SidesLabel, u"DG_PGON_NVERS"},
                                {id::Inscribed, u"DG_PGON_IN"},
                                {id::Circumscribed, u"DG_PGON_ABOUT"},
                                {id::CentreGroup, u"DG_PGON_CENTER"},
                                {id::CentreOnScreen, u"DG_PGON_ONSCR"},
                                {id::RadiusGroup, u"DG_PGON_RADIUSGR"},
                                {id::RadiusOnScreen, u"DG_PGON_ONSCR"},
                                {id::RadiusLabel, u"DG_PGON_RADIUS"},
                                {id::RotationGroup, u"DG_PGON_ROTATION"},
                                {id::RotationOnScreen, u"DG_PGON_ONSCR"},
                                {id::RotationLabel, u"DG_PGON_ANGLE"},
                                {platform::kIdOk, u"DG_OK"},
                                {platform::kIdCancel, u"DG_CANCEL"},
                                {id::Help, u"DG_HELP"}});
                Fill(dialog, edit);
                return 0;
            case platform::Message::Move:
                // Each move is followed, so the next opening finds the last position.
                place.Track(dialog, kind);
                return 0;
            case platform::Message::Command:
                // Commands sent while Fill holds the guard are dropped but still answered as
                // handled.
                if (!edit.guard.IsSet())
                    OnCommand(dialog, edit, platform::CommandId(w));
                return 1;
            default:
                return 0;
            }
        });
    // Whatever result is not OK, a dialog that failed to open included, leaves the caller's
    // settings unchanged.
    if (result != platform::kIdOk)
        return false;
    settings = edit.settings;
    return true;
}

} // namespace kx
