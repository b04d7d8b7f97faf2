/*
 * Runs the modal dialog that edits a KxImageInsertParams in place. InsertImageDialog registers the
 * template, then routes each message: InitDialog goes to Init, which fills the fields from the
 * parameters, and commands go through RouteCloseAndCommand to OnCommand. The two check boxes and a
 * resolution being typed change the parameters at once, while x and y are read only on OK. The
 * guard in InsertImageState is held whenever the code itself writes field texts, so that these
 * writes are not taken for typing.
 */
#include "dialogs/insert_image_dialog.h"

#include "database/image.h"
#include "dialogs/dialog_conventions.h"
#include "entities/image_insert_params.h"
#include "foundation/host_events.h"
#include "foundation/number_format.h"
#include "platform/gfx/device_caps.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

namespace kx {

namespace insert_image_dialog_detail {

namespace id = insert_image_id;

constexpr int kDecimals = 6;
constexpr int kNumberChars = 12;
// Exclusive limit on the resolution in dpi, whichever field it is typed in: 100000 itself is
// refused, which in pixels per unit is reached at about 3937.01.
constexpr double kMaxDpi = 100000;
constexpr int kHelpTopic = 21;

// Lives on the stack of InsertImageDialog for one opening; params is the caller's own object, not
// a copy.
struct InsertImageState {
    KxDbDrawing* drawing;
    KxImageInsertParams& params;
    DialogUpdateGuard guard;
};

// Fields are open only for values given in the dialog; those to be picked on screen are greyed but
// keep their text. Runs after each change of pointGiven or scaleGiven.
void RefreshEnabling(platform::Window* dialog, const KxImageInsertParams& params)
{
    for (int item : {id::X, id::Y})
        platform::EnableWindow(platform::GetDialogItem(dialog, item), params.pointGiven);
    for (int item : {id::Dpi, id::PixelsPerUnit})
        platform::EnableWindow(platform::GetDialogItem(dialog, item), params.scaleGiven);
}

void Init(platform::Window* dialog, InsertImageState& s)
{
    CentreDialogOnScreen(dialog);
    SetDialogIcons(dialog);
    // Setting an edit's text raises the same change notification as typing; without the hold,
    // filling Dpi and PixelsPerUnit would run FollowResolution on half-filled fields.
    DialogUpdateGuard::Hold hold(s.guard);
    const KxImageInsertParams& params = s.params;
    if (params.image) {
        platform::SetDialogItemText(dialog, id::Name, params.image->Name());
        platform::SetDialogItemText(dialog, id::Path, params.image->FileName());
    }
    // The boxes say "on screen", the opposite of the flags: pointGiven true leaves the box
    // unchecked.
    platform::SetButtonCheck(platform::GetDialogItem(dialog, id::PointOnScreen), params.pointGiven ? 0 : 1);
    platform::SetButtonCheck(platform::GetDialogItem(dialog, id::ScaleOnScreen), params.scaleGiven ? 0 : 1);
    platform::SetDialogItemText(dialog, id::X, FormatReal(params.x, kDecimals));
    platform::SetDialogItemText(dialog, id::Y, FormatReal(params.y, kDecimals));
    platform::SetDialogItemText(dialog, id::Dpi, FormatReal(params.dpi, kDecimals));
    // Only dpi is stored; the pixels per unit are derived from it with the unit taken as a
    // millimetre, so 254 dpi shows as 10.
    platform::SetDialogItemText(dialog, id::PixelsPerUnit,
                                FormatReal(params.dpi / platform::kMillimetresPerInch, kDecimals));
    RefreshEnabling(dialog, params);
    SetDialogTexts(dialog, u"DG_INSIMAGE",
                   {{id::NameLabel, u"DG_IIM_NAME"},
                    {id::PathLabel, u"DG_IIM_PATH"},
                    {id::PointGroup, u"DG_IIM_POINT"},
                    {id::PointOnScreen, u"DG_IIM_ONSCR"},
                    {id::ScaleGroup, u"DG_IIM_SCALE"},
                    {id::ScaleOnScreen, u"DG_IIM_ONSCR"},
                    {id::DpiLabel, u"DG_IIM_UNIT1"},
                    {id::PixelsPerUnitLabel, u"DG_IIM_UNIT2"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
}

// A resolution typed in one field shows in the other, in its unit; outside the range the other
// field shows "*" and the resolution stays.
void FollowResolution(platform::Window* dialog, InsertImageState& s, int typed)
{
    const bool inDpi = typed == id::Dpi;
    const double value = ReadDialogNumber(dialog, typed, kNumberChars);
    const int other = inDpi ? id::PixelsPerUnit : id::Dpi;
    DialogUpdateGuard::Hold hold(s.guard);
    // Both fields are brought to dpi before the range test: 10 typed as pixels per unit gives 10 *
    // 25.4 = 254, while 300 typed as dpi stays 300 and shows as 11.811024 in the other field.
    const double dpi = inDpi ? value : value * platform::kMillimetresPerInch;
    // Written as a negated range so that a NaN, which fails both comparisons, is refused along
    // with zero, negative and too large values.
    if (!(dpi > 0 && dpi < kMaxDpi)) {
        platform::SetDialogItemText(dialog, other, u"*");
        return;
    }
    s.params.dpi = dpi;
    platform::SetDialogItemText(dialog, other,
                                FormatReal(inDpi ? dpi / platform::kMillimetresPerInch : dpi, kDecimals));
}

void OnCommand(platform::Window* dialog, InsertImageState& s, int item, std::uint32_t code)
{
    switch (item) {
    case id::PointOnScreen:
        // The box checks itself (AutoCheckBox), so the flag is flipped rather than read back. This
        // holds only because Init set the box from the same flag.
        s.params.pointGiven = !s.params.pointGiven;
        RefreshEnabling(dialog, s.params);
        break;
    case id::ScaleOnScreen:
        s.params.scaleGiven = !s.params.scaleGiven;
        RefreshEnabling(dialog, s.params);
        break;
    case id::Dpi:
    case id::PixelsPerUnit:
        if (code == platform::notify::EditChange)
            FollowResolution(dialog, s, item);
        break;
    case platform::kIdOk:
        // The point is read even when it is to be picked on screen; pointGiven tells the caller
        // whether to use it.
        s.params.x = ReadDialogNumber(dialog, id::X, kNumberChars);
        s.params.y = ReadDialogNumber(dialog, id::Y, kNumberChars);
        // A resolution out of range keeps the one before: at 0 the image would have no size.
        if (const double dpi = ReadDialogNumber(dialog, id::Dpi, kNumberChars); dpi > 0 && dpi < kMaxDpi)
            s.params.dpi = dpi;
        platform::EndDialog(dialog, platform::kIdOk);
        break;
    default:
        HandleCancelAndHelp(dialog, item, platform::kIdCancel, s.drawing, kHelpTopic);
        break;
    }
}

// Must run before DialogBox, which finds the template by its name. The English captions here are
// starting texts that Init replaces through SetDialogTexts, except X: and Y:, which have no key
// there. The two groups fill the width: 7 + 120 + 6 + 120 + 7 = 260.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Insert Image";
    t.width = 260;
    t.height = 150;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    const std::uint32_t check = style::TabStop | button_style::AutoCheckBox;
    t.controls = {
        {control_class::Static, u"Name :", id::NameLabel, 7, 7, 40, 10, 0},
        {control_class::Static, u"", id::Name, 50, 7, 203, 10, 0},
        {control_class::Static, u"Path :", id::PathLabel, 7, 20, 40, 10, 0},
        {control_class::Static, u"", id::Path, 50, 20, 203, 10, 0},
        {control_class::Button, u"Insertion point", id::PointGroup, 7, 36, 120, 84, button_style::GroupBox},
        {control_class::Button, u"Specify on-screen", id::PointOnScreen, 13, 48, 108, 10, check},
        {control_class::Static, u"X:", id::XLabel, 13, 66, 12, 10, 0},
        {control_class::Edit, u"", id::X, 27, 64, 94, 12, edit},
        {control_class::Static, u"Y:", id::YLabel, 13, 84, 12, 10, 0},
        {control_class::Edit, u"", id::Y, 27, 82, 94, 12, edit},
        {control_class::Button, u"Scale", id::ScaleGroup, 133, 36, 120, 84, button_style::GroupBox},
        {control_class::Button, u"Specify on-screen", id::ScaleOnScreen, 139, 48, 108, 10, check},
        {control_class::Edit, u"", id::Dpi, 139, 64, 60, 12, edit},
        {control_class::Static, u"dpi", id::DpiLabel, 203, 66, 44, 10, 0},
        {control_class::Edit, u"", id::PixelsPerUnit, 139, 82, 60, 12, edit},
        {control_class::Static, u"pixel / unit", id::PixelsPerUnitLabel, 203, 84, 44, 10, 0},
        {control_class::Button, u"OK", kIdOk, 93, 128, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 148, 128, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 203, 128, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kInsertImageTemplate, t);
}

} // namespace insert_image_dialog_detail

bool InsertImageDialog(KxDbDrawing* drawing, platform::Window* parent, KxImageInsertParams& params)
{
    using namespace insert_image_dialog_detail;
    RegisterTemplate();
    // The handlers below hold references to this state; that works because DialogBox returns only
    // once the dialog has ended.
    InsertImageState s{drawing, params, {}};
    const std::intptr_t result = platform::DialogBox(
        kInsertImageTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                Init(dialog, s);
                return 1;
            }
            return RouteCloseAndCommand(
                       dialog, kind, w, s.guard, platform::kIdCancel,
                       [&s](platform::Window* d, int item, std::uint32_t code) { OnCommand(d, s, item, code); })
                ? 1
                : 0;
        });
    return result == platform::kIdOk;
}

} // namespace kx
