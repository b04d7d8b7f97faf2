/*
 * Runs the modal dialog in which the user picks a hatch pattern, its angle and its scale, and
 * writes the choice into the caller's parameters. HatchDialog makes sure of a pattern file,
 * registers the template and keeps the state on its stack while the dialog runs. Init fills the
 * controls, and OnCommand then answers the user's changes. The pattern name is stored at every
 * selection, angle and scale only on OK, so the parameters count as chosen only when HatchDialog
 * returns true. The remembered list index outlives the dialog and selects the same entry next
 * time.
 */
#include "dialogs/hatch_dialog.h"

#include "database/measure_text.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/hatch_pattern_dialog_box.h"
#include "dialogs/hatch_pattern_list.h"
#include "dialogs/hatch_pattern_preview.h"
#include "entities/hatch.h"
#include "foundation/dialog_item_format.h"
#include "foundation/engine_settings.h"
#include "foundation/ge_angle.h"
#include "foundation/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace kx {

namespace hatch_dialog_detail {

namespace id = hatch_dialog_id;

// The two limits cap how many characters OK reads from the Scale and Angle fields.
constexpr int kScaleChars = 12;
constexpr int kAngleChars = 62;

struct HatchDialogState {
    // A reference to the caller's own parameters: what the handlers store is seen there at once.
    KxHatchParams& params;
    KxDbDrawing* drawing;
    HatchPatternPreview preview;
    DialogUpdateGuard guard;
};

platform::Window* PatternList(platform::Window* dialog)
{
    return platform::GetDialogItem(dialog, id::Pattern);
}

// Shows how often the pattern repeats along the longer side of the boundary. For a boundary of 100
// by 40, a pattern size of 5 and a scale of 2 it gives 100 / 5 / 2 = 10. The text is blanked when
// the preview reports no pattern size.
void ShowDensity(platform::Window* dialog, HatchDialogState& s)
{
    const double size = s.preview.PatternSize();
    if (size <= 0) {
        platform::SetDialogItemText(dialog, id::Density, u" ");
        return;
    }
    // The scale is read as typed, without the field's limit that OK applies.
    const double scale = ReadDialogNumber(dialog, id::Scale, int(kMaxDialogItemText));
    const CGeRect& extents = s.params.boundaryExtents;
    const double side = std::max(extents.Width(), extents.Height());
    platform::SetDialogItemText(dialog, id::Density,
                                DialogText(u"DG_HAT_DENSITY") + u" = " +
                                    (scale > 0 ? FormatReal(side / size / scale, kFieldDecimals) : u"***"));
}

// What the dialog shows is what OK applies: the chosen item's pattern, with angle and scale for
// patterns only.
void TakeSelection(platform::Window* dialog, HatchDialogState& s)
{
    platform::Window* list = PatternList(dialog);
    // With nothing selected the index is -1, and the first entry is taken instead.
    const int index = std::max(platform::ComboGetCurSel(list), 0);
    const std::u16string item = platform::ComboGetText(list, index);
    s.params.patternName = PatternNameOfItem(item).substr(0, KxDbHatch::kMaxNameLength);
    // This is the position in the combo box, which sorts its entries, and not the one in
    // PatternListItems. FillList uses it in the same sense.
    RememberedPatternIndex() = index;
    // The preview has to switch first, because ShowDensity asks it for the size of the pattern.
    s.preview.Show(item);
    // A solid fill has neither angle nor scale, so both fields are greyed but keep their text for
    // the next pattern.
    const bool pattern = item != kSolidPatternItem;
    platform::EnableWindow(platform::GetDialogItem(dialog, id::Angle), pattern);
    platform::EnableWindow(platform::GetDialogItem(dialog, id::Scale), pattern);
    ShowDensity(dialog, s);
    platform::InvalidateRect(dialog, nullptr, true);
}

// Rebuilds the list from the current pattern file and selects the remembered entry, but does not
// apply it: both callers run TakeSelection afterwards.
void FillList(platform::Window* dialog, HatchDialogState& s)
{
    DialogUpdateGuard::Hold hold(s.guard);
    platform::Window* list = PatternList(dialog);
    platform::ComboResetContent(list);
    for (const std::u16string& item : PatternListItems())
        platform::ComboAddString(list, item);
    int& remembered = RememberedPatternIndex();
    // Another file may hold fewer patterns: a remembered 40 in a list of 12 falls back to 0. The
    // reference writes the correction through to the remembered value itself.
    if (remembered < 0 || remembered >= platform::ComboGetCount(list))
        remembered = 0;
    platform::ComboSetCurSel(list, remembered);
    platform::SetDialogItemText(dialog, id::File, CurrentSettings().hatchPatternFile);
}

// The order matters. TakeSelection comes after the fields, the list and the preview are ready,
// since it reads the selected entry, shows it in the preview and works out the density from the
// Scale text.
void Init(platform::Window* dialog, HatchDialogState& s)
{
    CentreDialogOnScreen(dialog);
    SetDialogIcons(dialog);
    {
        // Setting the Scale text raises an edit change, and the preview that ShowDensity would ask
        // is not set up yet; the guard is held for that time.
        DialogUpdateGuard::Hold hold(s.guard);
        platform::SetDialogItemText(dialog, id::Angle,
                                    FormatAngle(kAngleUnitOfDrawing, s.drawing, true, s.params.angle));
        platform::SetDialogItemText(dialog, id::Scale, FormatReal(s.params.scale, kFieldDecimals));
    }
    FillList(dialog, s);
    s.preview.SetUp(platform::GetDialogItem(dialog, id::Preview));
    TakeSelection(dialog, s);
    SetDialogTexts(dialog, u"DG_HATCH",
                   {{id::FileLabel, u"DG_HAT_FILE"},
                    {id::PatternLabel, u"DG_HAT_PATTERN"},
                    {id::PreviewGroup, u"DG_HAT_VIEW"},
                    {id::AngleLabel, u"DG_HAT_ANGLE"},
                    {id::ScaleLabel, u"DG_HAT_SCALE"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
}

// Reads both fields on OK. An angle that cannot be parsed leaves the previous one in place, just
// as a negative scale does; neither stops the dialog from closing.
void TakeAngleAndScale(platform::Window* dialog, HatchDialogState& s)
{
    const double scale = ReadDialogNumber(dialog, id::Scale, kScaleChars);
    std::u16string angleText;
    GetDlgItemFormat(angleText, kAngleChars, dialog, id::Angle);
    if (const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, s.drawing, angleText, false))
        s.params.angle = NormalizeAngle(*angle);
    // A negative scale keeps the one the command had.
    if (scale >= 0)
        s.params.scale = scale;
}

// Returns whether the command was dealt with here. Cancel and Help are not, and go back to
// RunHatchPatternDialog as false.
bool OnCommand(platform::Window* dialog, HatchDialogState& s, int item, std::uint32_t code)
{
    switch (item) {
    case id::Pattern:
        if (code == platform::notify::ComboSelChange)
            TakeSelection(dialog, s);
        return true;
    case id::Scale:
        // The density depends on the scale but not on the angle, so only this field refreshes it
        // while the user types.
        if (code == platform::notify::EditChange)
            ShowDensity(dialog, s);
        return true;
    case id::PickFile:
        if (ChooseOtherPatternFile(dialog)) {
            FillList(dialog, s);
            // Selecting an entry from code raises no selection change, so the new file's pattern
            // has to be taken explicitly.
            TakeSelection(dialog, s);
        }
        return true;
    case platform::kIdOk:
        // The fields are read before the dialog ends, while its controls still exist.
        TakeAngleAndScale(dialog, s);
        platform::EndDialog(dialog, platform::kIdOk);
        return true;
    default:
        return false;
    }
}

// Positions and sizes are in dialog units. Init replaces most of the English texts with those of
// the program's language, and ShowDensity writes the density line.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Hatch";
    t.width = 230;
    t.height = 176;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    t.controls = {
        {control_class::Static, u"File :", id::FileLabel, 7, 9, 40, 10, 0},
        {control_class::Edit, u"", id::File, 50, 7, 150, 12,
         style::Border | edit_style::AutoHScroll | edit_style::ReadOnly},
        {control_class::Button, u"...", id::PickFile, 204, 7, 19, 12, style::TabStop},
        {control_class::Static, u"Pattern :", id::PatternLabel, 7, 27, 40, 10, 0},
        {control_class::ComboBox, u"", id::Pattern, 50, 25, 173, 120,
         style::TabStop | style::VScroll | combo_style::DropDownList | combo_style::Sort},
        {control_class::Button, u"Preview", id::PreviewGroup, 7, 42, 110, 106, button_style::GroupBox},
        {control_class::Static, u"", id::Preview, 13, 54, 98, 88, static_style::OwnerDraw | static_style::Sunken},
        {control_class::Static, u"Angle :", id::AngleLabel, 124, 48, 40, 10, 0},
        {control_class::Edit, u"", id::Angle, 166, 46, 57, 12, edit},
        {control_class::Static, u"Scale :", id::ScaleLabel, 124, 66, 40, 10, 0},
        {control_class::Edit, u"", id::Scale, 166, 64, 57, 12, edit},
        {control_class::Static, u"Density", id::Density, 124, 84, 99, 10, 0},
        {control_class::Button, u"OK", kIdOk, 63, 156, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 118, 156, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 173, 156, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kHatchTemplate, t);
}

} // namespace hatch_dialog_detail

// Returns true only for OK. Without a pattern file it returns false before anything in params is
// touched.
bool HatchDialog(platform::Window* parent, KxHatchParams& params, KxDbDrawing* drawing)
{
    using namespace hatch_dialog_detail;
    if (!EnsurePatternFile(parent))
        return false;
    RegisterTemplate();
    // The callbacks below hold this object by reference, so it must live until
    // RunHatchPatternDialog returns.
    HatchDialogState s{params, drawing, HatchPatternPreview(drawing), {}};
    const std::intptr_t result = RunHatchPatternDialog(
        parent,
        {kHatchTemplate, id::Preview, s.preview, s.guard, drawing, [&s](platform::Window* dialog) { Init(dialog, s); },
         [&s](platform::Window* dialog, int item, std::uint32_t code) { return OnCommand(dialog, s, item, code); }});
    // The file is a setting that the user may have changed in the dialog, so it is read back
    // afterwards, whichever button closed it.
    params.patternFile = CurrentSettings().hatchPatternFile;
    return result == platform::kIdOk;
}

} // namespace kx
