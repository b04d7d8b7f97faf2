/*
 * Lets the user pick a hatch pattern from a list and hands its name back through the caller's
 * string. SelectHatchPatternDialog copies that name into a SelectPatternState, which Init and
 * OnCommand work on through the callbacks given to RunHatchPatternDialog. FillList rebuilds the
 * list and selects a row; ShowSelection then previews it, and TakeSelection also adopts its name.
 * The caller's string is written only after the dialog ends with OK.
 */
#include "dialogs/select_hatch_pattern_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "dialogs/hatch_pattern_dialog_box.h"
#include "dialogs/hatch_pattern_list.h"
#include "dialogs/hatch_pattern_preview.h"
#include "entities/hatch.h"
#include "foundation/engine_settings.h"
#include "platform/core/ascii_case.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace kx {

namespace select_hatch_pattern_dialog_detail {

namespace id = select_hatch_pattern_id;

// Initialised by position in SelectHatchPatternDialog, so the field order must match the list
// there.
struct SelectPatternState {
    // Starts as the caller's name and may name a pattern that the list does not hold.
    std::u16string name;
    HatchPatternPreview preview;
    DialogUpdateGuard guard;
};

platform::Window* PatternList(platform::Window* dialog)
{
    return platform::GetDialogItem(dialog, id::Patterns);
}

// The selected item, remembered and previewed; its name is taken only when the user chose it, so
// that OK on an unlisted pattern (a custom one) hands that name back unchanged.
std::u16string ShowSelection(platform::Window* dialog, SelectPatternState& s)
{
    platform::Window* list = PatternList(dialog);
    // A negative index, meaning no selection, becomes 0, so the first item is remembered and
    // previewed instead.
    const int index = std::max(platform::ListGetCurSel(list), 0);
    std::u16string item = platform::ListGetText(list, index);
    RememberedPatternIndex() = index;
    s.preview.Show(item);
    return item;
}

void TakeSelection(platform::Window* dialog, SelectPatternState& s)
{
    // A name over the limit is cut: with 63 characters allowed, one of 70 keeps its first 63.
    s.name = PatternNameOfItem(ShowSelection(dialog, s)).substr(0, KxDbHatch::kMaxNameLength);
}

// The list from the engine's pattern file with the item of the name selected (the first when there
// is none), and the file shown.
void FillList(platform::Window* dialog, SelectPatternState& s)
{
    // Held until the function returns, so it covers the refill and the selection made at the end;
    // RunHatchPatternDialog is given the same guard.
    DialogUpdateGuard::Hold hold(s.guard);
    platform::Window* list = PatternList(dialog);
    platform::ListResetContent(list);
    for (const std::u16string& item : PatternListItems())
        platform::ListAddString(list, item);
    int chosen = 0;
    // The list box sorts its items, so a position in PatternListItems() need not be the row. The
    // texts are therefore read back from the list: the name "ansi31" finds the item named
    // "ANSI31".
    for (int i = 0; i < platform::ListGetCount(list); ++i) {
        if (platform::EqualsIgnoringAsciiCase(PatternNameOfItem(platform::ListGetText(list, i)), s.name)) {
            chosen = i;
            break;
        }
    }
    platform::ListSetCurSel(list, chosen);
    platform::SetDialogItemText(dialog, id::File, CurrentSettings().hatchPatternFile);
}

void Init(platform::Window* dialog, SelectPatternState& s)
{
    CentreDialogOnScreen(dialog);
    SetDialogIcons(dialog);
    RememberedPatternIndex() = 0;
    FillList(dialog, s);
    s.preview.SetUp(platform::GetDialogItem(dialog, id::Preview));
    // Replaces the index reset above with the row FillList selected. The returned text is dropped,
    // which leaves s.name as the caller gave it.
    ShowSelection(dialog, s);
    SetDialogTexts(dialog, u"DG_HATCH2",
                   {{id::FileLabel, u"DG_HAT2_FILE"},
                    {id::PatternLabel, u"DG_HAT2_PATTERN"},
                    {id::PreviewLabel, u"DG_HAT2_VIEW"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
}

bool OnCommand(platform::Window* dialog, SelectPatternState& s, int item, std::uint32_t code)
{
    switch (item) {
    case id::Patterns:
        if (code == platform::notify::ListSelChange)
            TakeSelection(dialog, s);
        return true;
    case id::PickFile:
        if (ChooseOtherPatternFile(dialog)) {
            // With the name emptied, no named item matches and FillList falls back to row 0.
            // TakeSelection then adopts that row, so OK straight after a file change answers the
            // new list's first pattern.
            s.name.clear();
            FillList(dialog, s);
            TakeSelection(dialog, s);
        }
        return true;
    case platform::kIdOk:
        platform::EndDialog(dialog, platform::kIdOk);
        return true;
    // Cancel and Help end up here; false reports them as not handled by this function.
    default:
        return false;
    }
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Select Hatch Pattern";
    t.width = 250;
    t.height = 160;
    // Positions and sizes are in dialog units. The right edges meet at 243, 7 short of the width:
    // 224 + 19 for the file button, 134 + 109 for the preview, 193 + 50 for Help.
    t.controls = {
        {control_class::Static, u"File :", id::FileLabel, 7, 9, 30, 10, 0},
        {control_class::Edit, u"", id::File, 40, 7, 180, 12,
         style::Border | edit_style::AutoHScroll | edit_style::ReadOnly},
        {control_class::Button, u"...", id::PickFile, 224, 7, 19, 12, style::TabStop},
        {control_class::Static, u"Available Patterns", id::PatternLabel, 7, 26, 120, 10, 0},
        {control_class::ListBox, u"", id::Patterns, 7, 38, 120, 96,
         style::TabStop | style::Border | style::VScroll | list_box_style::Notify | list_box_style::Sort},
        {control_class::Static, u"Preview", id::PreviewLabel, 134, 26, 109, 10, 0},
        {control_class::Static, u"", id::Preview, 134, 38, 109, 96, static_style::OwnerDraw | static_style::Sunken},
        {control_class::Button, u"OK", kIdOk, 83, 140, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 138, 140, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 193, 140, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kSelectHatchPatternTemplate, t);
}

} // namespace select_hatch_pattern_dialog_detail

bool SelectHatchPatternDialog(platform::Window* parent, KxDbDrawing* drawing, std::u16string& name)
{
    using namespace select_hatch_pattern_dialog_detail;
    RegisterTemplate();
    // The callbacks, the preview and the guard passed below all refer to s, so it has to live
    // until RunHatchPatternDialog returns.
    SelectPatternState s{name, HatchPatternPreview(drawing), {}};
    const std::intptr_t result = RunHatchPatternDialog(
        parent,
        {kSelectHatchPatternTemplate, id::Preview, s.preview, s.guard, drawing,
         [&s](platform::Window* dialog) { Init(dialog, s); },
         [&s](platform::Window* dialog, int item, std::uint32_t code) { return OnCommand(dialog, s, item, code); }});
    if (result != platform::kIdOk)
        return false;
    name = s.name;
    return true;
}

} // namespace kx
