/*
 * Runs the three-page settings sheet and holds the grid page and the helpers the pages share.
 * DraftingSettingsDialog creates one DraftingSheet with a reference to the view and copies of its
 * snap and tracking records, and the page procedures work on that object. On confirmation the grid
 * page writes its values straight into the view, and AnswerSheetNotify sets the result to 1. After
 * the sheet has closed with that result, the two copies go into the view, and a comparison with
 * the values saved at the start decides whether the drawing is marked as modified.
 */
#include "dialogs/drafting_settings_dialog.h"

#include "database/drawing.h"
#include "database/view_state.h"
#include "dialogs/drafting_settings_pages.h"
#include "platform/core/number_text.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/property_sheet.h"

#include <vector>

namespace kx {

namespace drafting_settings_dialog_detail {

namespace id = grid_page_id;

constexpr int kNumberChars = 31;
// A smaller step would draw a grid of nothing but nodes.
constexpr double kSmallestStep = 0.0001;

// One complete reading of the grid page, collected before the first setter of the view runs.
struct GridValues {
    bool gridOn = false;
    bool snapOn = false;
    CGePoint origin;
    CGePoint step;
    int boldX = 0;
    int boldY = 0;
};

// No update guard is needed while these controls are set, because the grid page's procedure does
// not react to commands; it reads the controls only on confirmation.
void Fill(platform::Window* page, const KxViewState& view)
{
    SetDialogItemTexts(page,
                       {{id::GridOn, u"DG_GRID_SHOW"},
                        {id::SnapOn, u"DG_GRID_SNAP"},
                        {id::OriginGroup, u"DG_GRID_ORIGIN"},
                        {id::StepGroup, u"DG_GRID_STEP"},
                        {id::BoldGroup, u"DG_GRID_STEPBOLD"}});
    platform::CheckDialogButton(page, id::GridOn, view.gridOn ? 1 : 0);
    platform::CheckDialogButton(page, id::SnapOn, view.snapOn ? 1 : 0);
    // The texts carry four decimals and Read takes the values from them again, so an origin of
    // 1.23456 comes back as 1.2346 on confirmation.
    for (auto [item, value] : {std::pair{id::OriginX, view.gridOrigin.x},
                               {id::OriginY, view.gridOrigin.y},
                               {id::StepX, view.gridStep.x},
                               {id::StepY, view.gridStep.y}})
        platform::SetDialogItemText(page, item, platform::FormatDoubleW(value, 'f', 4));
    platform::SetDialogItemText(page, id::BoldX, platform::FormatInteger(view.boldX));
    platform::SetDialogItemText(page, id::BoldY, platform::FormatInteger(view.boldY));
}

double ReadStep(platform::Window* page, int item)
{
    const double step = ReadDialogNumber(page, item, kNumberChars);
    // Zero, negative and tiny steps become 1: an entry of 0.00005 gives 1, while 0.0001 itself is
    // kept because the comparison is strict.
    return step < kSmallestStep ? 1 : step;
}

GridValues Read(platform::Window* page)
{
    GridValues v;
    v.gridOn = platform::IsDialogButtonChecked(page, id::GridOn) != 0;
    v.snapOn = platform::IsDialogButtonChecked(page, id::SnapOn) != 0;
    v.origin =
        CGePoint(ReadDialogNumber(page, id::OriginX, kNumberChars), ReadDialogNumber(page, id::OriginY, kNumberChars));
    v.step = CGePoint(ReadStep(page, id::StepX), ReadStep(page, id::StepY));
    v.boldX = platform::ParseInt(platform::GetDialogItemText(page, id::BoldX));
    v.boldY = platform::ParseInt(platform::GetDialogItemText(page, id::BoldY));
    return v;
}

// Writes to the view itself, not to a copy, and so must run only when the sheet is being
// confirmed.
void Apply(KxViewState& view, const GridValues& v)
{
    view.SetGridOn(v.gridOn);
    view.SetSnapOn(v.snapOn);
    view.SetGridOrigin(v.origin);
    view.SetGridStep(v.step);
    // Out-of-range bold spacings keep the old ones.
    view.SetGridBoldX(v.boldX);
    view.SetGridBoldY(v.boldY);
}

// What the drawing file keeps of the sheet's settings, to tell whether OK changed any of them.
std::vector<double> SavedSettings(const KxViewState& view)
{
    // The settings are flattened into one list of numbers so that a single comparison covers them
    // all. A further saved setting has to be added here too, or changing it alone would not mark
    // the drawing as modified.
    const KxPolarSnap& polar = view.polar;
    std::vector<double> values = {double(view.gridOn),
                                  double(view.snapOn),
                                  view.gridOrigin.x,
                                  view.gridOrigin.y,
                                  view.gridStep.x,
                                  view.gridStep.y,
                                  double(view.boldX),
                                  double(view.boldY),
                                  double(view.snap.IsOn()),
                                  double(view.snap.modes),
                                  double(polar.IsOn()),
                                  double(polar.AngleStep()),
                                  double(polar.IsRelative()),
                                  double(polar.IsDistStepOn()),
                                  polar.GetDistStep(),
                                  double(polar.ExtraAnglesOn())};
    // The angles come last because their number varies. Adding or deleting one changes the length
    // of the list, and lists of different length compare as unequal.
    for (int i = 0; i < polar.AngleCount(); ++i)
        values.push_back(polar.GetAngle(i));
    return values;
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t = DraftingPageTemplate();
    const std::uint32_t box = kPageCheckBox;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    t.controls = {{control_class::Button, u"Grid On (F7)", id::GridOn, 8, 6, 100, 10, box},
                  {control_class::Button, u"Snap On (F9)", id::SnapOn, 120, 6, 100, 10, box}};
    int top = 22;
    // Each round lays out one group box with its X and Y fields, 42 units below the one before.
    // The tops are 22, 64 and 106, so the last box ends at 144, inside the page height of 150. The
    // captions stay empty until Fill sets them.
    for (auto [group, x, y] : {std::tuple{id::OriginGroup, id::OriginX, id::OriginY},
                               {id::StepGroup, id::StepX, id::StepY},
                               {id::BoldGroup, id::BoldX, id::BoldY}}) {
        t.controls.push_back({control_class::Button, u"", group, 6, top, 218, 38, button_style::GroupBox});
        t.controls.push_back({control_class::Static, u"X :", 0, 14, top + 14, 14, 10, 0});
        t.controls.push_back({control_class::Edit, u"", x, 30, top + 12, 80, 12, edit});
        t.controls.push_back({control_class::Static, u"Y :", 0, 118, top + 14, 14, 10, 0});
        t.controls.push_back({control_class::Edit, u"", y, 134, top + 12, 80, 12, edit});
        top += 42;
    }
    RegisterDialogTemplate(kGridPageTemplate, t);
}

} // namespace drafting_settings_dialog_detail

platform::DialogTemplate DraftingPageTemplate()
{
    platform::DialogTemplate t;
    t.width = 230;
    t.height = 150;
    return t;
}

DraftingSettingsMemory& KeptDraftingSettings()
{
    // Created on the first call and shared by all callers, so a page that writes through the
    // reference changes what the next opening of the sheet sees.
    static DraftingSettingsMemory kept;
    return kept;
}

bool AnswerSheetNotify(DraftingSheet& sheet, int page, std::uint32_t kind, std::intptr_t lparam)
{
    // The parameter points to a notification header only for this kind of message, so the test has
    // to come before the cast.
    if (kind != platform::Message::Notify)
        return false;
    const std::uint32_t code = reinterpret_cast<const platform::NotifyHeader*>(lparam)->code;
    if (code == platform::property_sheet_notify::SetActive) {
        // Remembered at each activation and not at OK, so a cancelled sheet also reopens on the
        // page shown last.
        KeptDraftingSettings().startPage = page;
        // The pages act on the view only when the sheet closes: an Apply would confirm the copies early.
        platform::ShowWindow(platform::GetDialogItem(reinterpret_cast<const platform::NotifyHeader*>(lparam)->from,
                                                     platform::property_sheet_id::Apply),
                             false);
    } else if (code == platform::property_sheet_notify::Apply)
        sheet.result = 1;
    else
        return false;
    return true;
}

platform::DialogProc GridPage(DraftingSheet& sheet)
{
    using namespace drafting_settings_dialog_detail;
    RegisterTemplate();
    return [&sheet](platform::Window* page, std::uint32_t kind, std::uintptr_t, std::intptr_t l) -> std::intptr_t {
        if (kind == platform::Message::InitDialog) {
            Fill(page, sheet.view);
            return 0;
        }
        // The controls are read while the page still exists; once the sheet has closed there would
        // be nothing left to read.
        if (kind == platform::Message::Notify &&
            reinterpret_cast<const platform::NotifyHeader*>(l)->code == platform::property_sheet_notify::Apply)
            Apply(sheet.view, Read(page));
        AnswerSheetNotify(sheet, drafting_page::Grid, kind, l);
        return 0;
    };
}

int DraftingSettingsDialog(platform::Window* parent, KxViewState& view, int startPage)
{
    using namespace drafting_settings_dialog_detail;
    DraftingSettingsMemory& kept = KeptDraftingSettings();
    // Only 0 to 2 replace the remembered page. Remembered is -1 and falls outside the range, which
    // leaves the kept page in force.
    if (startPage >= drafting_page::Grid && startPage <= drafting_page::ObjectSnap)
        kept.startPage = startPage;
    // Taken before the sheet opens, because the grid page changes the view while the sheet is
    // still on screen.
    const std::vector<double> before = SavedSettings(view);
    // Declared before the pages, whose procedures refer to it. Its result starts at 2, so a sheet
    // closed without confirmation returns 2 and the edited copies are dropped.
    DraftingSheet sheet{view, view.snap, view.polar};
    const platform::PropertySheetPage pages[] = {
        {kGridPageTemplate, DialogText(u"DG_DA_GRID"), GridPage(sheet)},
        {kPolarPageTemplate, DialogText(u"DG_DA_POLAR"), PolarPage(sheet)},
        {kObjectSnapPageTemplate, DialogText(u"DG_DA_OSNAP"), ObjectSnapPage(sheet)},
    };
    platform::ShowPropertySheet(parent, DialogText(u"DG_DAID"), {std::begin(pages), std::end(pages)}, kept.startPage);
    if (sheet.result == 1) {
        // Both copies must be in the view before SavedSettings runs again, or changes to the snap
        // modes and tracking would go unnoticed. A view without a drawing still takes the
        // settings; there is just nothing to mark.
        view.snap.CopyFrom(sheet.snap);
        view.polar.CopyFrom(sheet.polar);
        // The view's settings are saved with the drawing.
        if (KxDbDrawing* drawing = view.Drawing(); drawing && SavedSettings(view) != before)
            drawing->MarkModified();
    }
    return sheet.result;
}

} // namespace kx
