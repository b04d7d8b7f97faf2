/*
 * Lets the user type a world point as Cartesian or polar numbers and keeps both pairs of fields
 * showing the same point. InputCoordDialog holds the state on its stack while the modal dialog
 * runs: an edit in the enabled pair goes through ReadResult into the world point, and Refresh then
 * rewrites the other pair from it. The mode lives outside that state, in the engine area, so a
 * choice made before Cancel still stands at the next opening. Fields written by code are written
 * under the update guard, and the dialog procedure drops commands that arrive while it is held.
 */
#include "dialogs/input_coord_dialog.h"

#include "database/measure_text.h"
#include "database/view.h"
#include "dialogs/dialog_conventions.h"
#include "foundation/dialog_item_format.h"
#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/host_events.h"
#include "foundation/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

namespace kx {

namespace input_coord_dialog_detail {

namespace id = input_coord_id;

constexpr int kHelpTopic = 7;
// Coordinate fields are read up to their 12th character.
constexpr int kFieldChars = 12;

// Reached through EngineArea rather than kept in the dialog's state, so the mode outlives a run;
// the initializer is the mode in force before anything is chosen.
struct ModeArea {
    KxCoordMode mode = kCoordCartesianAbsolute;
};

// Returned by reference because ApplyMode assigns through it. Nothing puts the old mode back on
// Cancel.
KxCoordMode& StoredMode()
{
    return EngineArea<ModeArea>().mode;
}

bool IsPolar(KxCoordMode mode)
{
    return mode == kCoordPolarAbsolute || mode == kCoordPolarRelative;
}

bool IsAbsolute(KxCoordMode mode)
{
    return mode == kCoordCartesianAbsolute || mode == kCoordPolarAbsolute;
}

// The state of one run. Both points are world points in every mode; the origin is subtracted only
// when a field is shown and added again when it is read.
struct CoordDialog {
    CGePoint base;
    CGePoint result;
    KxDbDrawing* drawing = nullptr;
    DialogUpdateGuard guard;

    // The point the fields are measured from. With base (10, 5) and result (13, 9), a relative
    // mode shows X 3, Y 4 and distance 5, while Cartesian absolute shows X 13 and Y 9.
    CGePoint Origin() const { return IsAbsolute(StoredMode()) ? CGePoint() : base; }
};

// Which pair Refresh rewrites. While the user types, only the other pair is named, so the text
// under the caret is not reformatted between keystrokes.
enum class Fields { All, Cartesian, Polar };

void Refresh(platform::Window* dialog, CoordDialog& s, Fields fields)
{
    // Setting an edit's text raises EditChange just as typing does. Without the hold, each write
    // here would come back through OnCommand and have the point read again from half-updated
    // fields.
    DialogUpdateGuard::Hold hold(s.guard);
    const CGePoint origin = s.Origin();
    if (fields != Fields::Polar) {
        platform::SetDialogItemText(dialog, id::X, FormatReal(s.result.x - origin.x, kFieldDecimals));
        platform::SetDialogItemText(dialog, id::Y, FormatReal(s.result.y - origin.y, kFieldDecimals));
    }
    if (fields != Fields::Cartesian) {
        platform::SetDialogItemText(dialog, id::Distance, FormatReal(origin.DistanceTo(s.result), kFieldDecimals));
        platform::SetDialogItemText(
            dialog, id::Angle, FormatAngle(kAngleUnitOfDrawing, s.drawing, true, AngleFromPoints(s.result, origin)));
    }
    platform::SetDialogItemText(dialog, id::BasePoint,
                                DialogText(u"DG_COORD_BASEPT") + u" : " + FormatReal(s.base.x, kFieldDecimals) + u", " +
                                    FormatReal(s.base.y, kFieldDecimals));
}

// Makes the list's selection the stored mode and brings the controls into line with it. Init calls
// it too, so the first display and a later change take the same path.
void ApplyMode(platform::Window* dialog, CoordDialog& s)
{
    // The list index is cast straight to KxCoordMode, so the strings Init adds must stay in the
    // enum's order. An index outside the range, such as -1 for no selection, leaves the stored
    // mode alone.
    const int chosen = platform::ComboGetCurSel(platform::GetDialogItem(dialog, id::Mode));
    if (chosen >= kCoordCartesianAbsolute && chosen <= kCoordPolarRelative)
        StoredMode() = KxCoordMode(chosen);
    const bool polar = IsPolar(StoredMode());
    for (int item : {id::CartesianGroup, id::X, id::Y})
        platform::EnableWindow(platform::GetDialogItem(dialog, item), !polar);
    for (int item : {id::PolarGroup, id::AngleLabel, id::Angle, id::DistanceLabel, id::Distance})
        platform::EnableWindow(platform::GetDialogItem(dialog, item), polar);
    platform::EnableWindow(platform::GetDialogItem(dialog, id::BasePoint), !IsAbsolute(StoredMode()));
    // A mode change never moves the point, only the numbers that describe it: with base (10, 5)
    // and result (13, 9), going from Cartesian absolute to relative turns X 13, Y 9 into X 3, Y 4.
    Refresh(dialog, s, Fields::All);
}

// The typed direction; text giving no finite angle is taken as 0, the base angle.
double ReadDirection(platform::Window* dialog, const KxDbDrawing* drawing)
{
    std::u16string text;
    GetDlgItemFormat(text, kFieldChars, dialog, id::Angle);
    const std::optional<double> typed = ParseAngle(kAngleUnitOfDrawing, drawing, text, false);
    // Parsing "0" instead of returning 0.0 puts the fallback through the same unit and drawing
    // settings as typed text.
    return typed ? *typed : *ParseAngle(kAngleUnitOfDrawing, drawing, u"0", false);
}

// Reads only the pair the mode enables and turns it into a world point. In Cartesian relative mode
// with base (10, 5), typing 3 and 4 gives (13, 9); a polar mode goes from the same origin by
// direction and distance.
void ReadResult(platform::Window* dialog, CoordDialog& s)
{
    const CGePoint origin = s.Origin();
    if (IsPolar(StoredMode()))
        GetPolarPoint(origin, ReadDirection(dialog, s.drawing), ReadDialogNumber(dialog, id::Distance, kFieldChars),
                      s.result);
    else
        s.result.Set(origin.x + ReadDialogNumber(dialog, id::X, kFieldChars),
                     origin.y + ReadDialogNumber(dialog, id::Y, kFieldChars));
}

void Init(platform::Window* dialog, CoordDialog& s)
{
    CentreDialogOnScreen(dialog);
    SetDialogIcons(dialog);
    // Held for the whole setup, so filling the list and the fields cannot start OnCommand. Refresh
    // takes its own hold inside this one.
    DialogUpdateGuard::Hold hold(s.guard);
    platform::Window* modes = platform::GetDialogItem(dialog, id::Mode);
    for (std::u16string_view key : {u"DG_COORD_CARTABS", u"DG_COORD_CARTREL", u"DG_COORD_POLABS", u"DG_COORD_POLREL"})
        platform::ComboAddString(modes, DialogText(key));
    // The strings must be in the list before this, and the selection must be made before
    // ApplyMode, which reads the mode back from the list.
    platform::ComboSetCurSel(modes, StoredMode());
    ApplyMode(dialog, s);
    SetDialogTexts(dialog, u"DG_INPCOORD",
                   {{id::ModeLabel, u"DG_COORD_SYSTEM"},
                    {id::CartesianGroup, u"DG_COORD_CART"},
                    {id::PolarGroup, u"DG_COORD_POLAR"},
                    {id::AngleLabel, u"DG_COORD_ANGLE"},
                    {id::DistanceLabel, u"DG_COORD_DIST"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
}

void OnCommand(platform::Window* dialog, CoordDialog& s, int item, std::uint32_t code)
{
    const bool polar = IsPolar(StoredMode());
    switch (item) {
    case id::Mode:
        if (code == platform::notify::ComboSelChange)
            ApplyMode(dialog, s);
        break;
    case id::X:
    case id::Y:
        // Only the pair the mode enables may drive the point. The result is stored first, because
        // Refresh computes the other pair from it.
        if (code == platform::notify::EditChange && !polar) {
            ReadResult(dialog, s);
            Refresh(dialog, s, Fields::Polar);
        }
        break;
    case id::Angle:
    case id::Distance:
        if (code == platform::notify::EditChange && polar) {
            ReadResult(dialog, s);
            Refresh(dialog, s, Fields::Cartesian);
        }
        break;
    case platform::kIdOk:
        // The fields are read once more, so the confirmed point is the one the text spells out: an
        // untouched point comes back as formatted to kFieldDecimals, not with its full precision.
        ReadResult(dialog, s);
        platform::EndDialog(dialog, platform::kIdOk);
        break;
    case platform::kIdCancel:
        platform::EndDialog(dialog, platform::kIdCancel);
        break;
    case id::Help:
        FireHostEvent<HostEvent::Help>(static_cast<void*>(s.drawing), kHelpTopic);
        break;
    default:
        break;
    }
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Input Coordinates";
    t.width = 190;
    t.height = 122;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    // The "X :" and "Y :" labels have id 0 because nothing addresses them: ApplyMode does not
    // disable them and Init gives them no text.
    t.controls = {
        {control_class::Static, u"Coordinate system :", id::ModeLabel, 7, 8, 70, 10, 0},
        {control_class::ComboBox, u"", id::Mode, 80, 6, 103, 60, style::TabStop | combo_style::DropDownList},
        {control_class::Static, u"", id::BasePoint, 7, 24, 176, 10, 0},
        {control_class::Button, u"Cartesian", id::CartesianGroup, 7, 38, 85, 50, button_style::GroupBox},
        {control_class::Static, u"X :", 0, 14, 54, 14, 10, 0},
        {control_class::Edit, u"", id::X, 30, 52, 56, 12, edit},
        {control_class::Static, u"Y :", 0, 14, 70, 14, 10, 0},
        {control_class::Edit, u"", id::Y, 30, 68, 56, 12, edit},
        {control_class::Button, u"Polar", id::PolarGroup, 98, 38, 85, 50, button_style::GroupBox},
        {control_class::Static, u"Angle :", id::AngleLabel, 104, 54, 34, 10, 0},
        {control_class::Edit, u"", id::Angle, 138, 52, 40, 12, edit},
        {control_class::Static, u"Distance :", id::DistanceLabel, 104, 70, 34, 10, 0},
        {control_class::Edit, u"", id::Distance, 138, 68, 40, 12, edit},
        {control_class::Button, u"OK", kIdOk, 25, 100, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 79, 100, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 133, 100, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kInputCoordTemplate, t);
}

} // namespace input_coord_dialog_detail

KxCoordMode CurrentCoordMode()
{
    return input_coord_dialog_detail::StoredMode();
}

bool InputCoordDialog(const CGePoint& base, KxDbView* view, CGePoint& point, platform::Window* owner)
{
    using namespace input_coord_dialog_detail;
    // The template has to be registered before DialogBox asks for it by name.
    RegisterTemplate();
    CoordDialog s;
    s.base = base;
    // The dialog works on this copy; the caller's point is written only after OK.
    s.result = point;
    s.drawing = view ? view->Drawing() : nullptr;
    const std::intptr_t result = platform::DialogBox(
        kInputCoordTemplate, owner,
        [&s](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                Init(dialog, s);
                return 0;
            }
            if (kind != platform::Message::Command)
                return 0;
            // A command arriving under the hold is dropped but still answered as handled.
            if (!s.guard.IsSet())
                OnCommand(dialog, s, platform::CommandId(w), platform::CommandCode(w));
            return 1;
        });
    if (result != platform::kIdOk)
        return false;
    point = s.result;
    return true;
}

} // namespace kx
