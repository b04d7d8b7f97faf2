// The Object Snap page of the drafting settings: the on flag and the running modes of the sheet's
// copy of the view's snap record, each mode with its mark beside it.
#include "database/snap_query.h"
#include "dialogs/drafting_settings_dialog.h"
#include "dialogs/drafting_settings_pages.h"
#include "dialogs/osnap_options_dialog.h"
#include "display/snap_marks.h"
#include "platform/ui/button.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"

namespace kx {

namespace drafting_object_snap_page_detail {

namespace id = object_snap_page_id;

// An icon's number less this one is its index in kModes, just as a box's number less FirstMode is.
constexpr int kFirstIcon = 131;
// Taken off the icon's width for both sides together: a width of 20 leaves a mark of half size (20
// - 6) / 2 = 7.
constexpr int kIconMargin = 6;

// One mode's box: the key its caption is looked up by, the caption the template carries until
// then, and the mode's bit in the snap record.
struct ModeBox {
    std::u16string_view key;
    std::u16string_view text;
    uint32_t mode;
};
// The boxes 111 to 120 in order; the icons 131 to 140 stand beside them.
constexpr ModeBox kModes[] = {
    {u"DG_OSNAP_END", u"Endpoint", kSnapEndpoint},   {u"DG_OSNAP_MID", u"Midpoint", kSnapMidpoint},
    {u"DG_OSNAP_CENTER", u"Center", kSnapCenter},    {u"DG_OSNAP_NODE", u"Node (point)", kSnapNode},
    {u"DG_OSNAP_QUAD", u"Quadrant", kSnapQuadrant},  {u"DG_OSNAP_INTER", u"Intersection", kSnapIntersection},
    {u"DG_OSNAP_INS", u"Insertion", kSnapInsertion}, {u"DG_OSNAP_PERP", u"Perpendicular", kSnapPerpendicular},
    {u"DG_OSNAP_TANG", u"Tangent", kSnapTangent},    {u"DG_OSNAP_NEAR", u"Nearest", kSnapNearest},
};
// Ten bits set, as many as kModes has entries. A mode added there with a higher bit needs this
// value extended, or Select All would leave it out.
constexpr uint32_t kAllModes = 1023;

// Sets the boxes from the sheet's copy, both when the page is made and after Select All or Clear
// All.
void Fill(platform::Window* page, DraftingSheet& sheet)
{
    // While this is held the page's procedure ignores commands, so ticking a box here cannot flip
    // its mode in the record.
    DialogUpdateGuard::Hold filling(sheet.snapFilling);
    platform::CheckDialogButton(page, id::On, sheet.snap.IsOn() ? 1 : 0);
    for (int i = 0; i < int(std::size(kModes)); ++i)
        platform::CheckDialogButton(page, id::FirstMode + i, (sheet.snap.modes & kModes[i].mode) != 0 ? 1 : 0);
}

// Puts the looked-up captions over the ones in the template. The mode boxes are numbered in a row,
// so their keys come from kModes.
void SetTexts(platform::Window* page)
{
    SetDialogItemTexts(page,
                       {{id::On, u"DG_OSNAP_ON"},
                        {id::ModesGroup, u"DG_OSNAP_MODES"},
                        {id::SelectAll, u"DG_OSNAP_SELALL"},
                        {id::ClearAll, u"DG_OSNAP_CLEAR"},
                        {id::Options, u"DG_OSNAP_OPTIONS"}});
    for (int i = 0; i < int(std::size(kModes)); ++i)
        platform::SetDialogItemText(page, id::FirstMode + i, DialogText(kModes[i].key));
}

// Carries a control's command into the sheet's copy of the snap record.
void OnCommand(platform::Window* page, DraftingSheet& sheet, int item)
{
    KxSnap& snap = sheet.snap;
    if (item == id::On) {
        snap.SetOn(platform::IsDialogButtonChecked(page, item) != 0);
    } else if (item >= id::FirstMode && item <= id::LastMode) {
        // The bit is flipped without looking at the box. This is right as long as box and bit
        // start out equal, which Fill sees to, and each click arrives here once.
        snap.modes ^= kModes[item - id::FirstMode].mode;
    } else if (item == id::SelectAll || item == id::ClearAll) {
        // Both buttons set the whole mask at once and also drop a pending one-shot mode; the boxes
        // are then brought into line by Fill.
        snap.modes = item == id::SelectAll ? kAllModes : 0;
        snap.oneShot = 0;
        Fill(page, sheet);
    } else if (item == id::Options) {
        // The options dialog is given the view itself and not the sheet's copy.
        OsnapOptionsDialog(page, sheet.view);
    }
}

// Clears the icon's area and draws the mark of its mode in the middle.
void PaintIcon(const platform::DrawItemInfo& item)
{
    const platform::Rect& r = item.rect;
    item.canvas->FillRect(r, platform::Brush::SolidColor(platform::kWindowFace));
    const platform::Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Icon 134 gives index 3, the node mark. The index is not checked, so an owner-drawn control
    // on this page must have one of the icon numbers.
    DrawSnapMark(*item.canvas, centre, kModes[item.controlId - kFirstIcon].mode, (r.Width() - kIconMargin) / 2,
                 platform::kText, true);
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t = DraftingPageTemplate();
    const std::uint32_t box = kPageCheckBox;
    // Assigned, not appended: these and the icon and box pairs added below are all the controls
    // the page has.
    t.controls = {
        {control_class::Button, u"Object Snap On (F3)", id::On, 8, 6, 150, 10, box},
        {control_class::Button, u"Object Snap Modes", id::ModesGroup, 6, 20, 218, 88, button_style::GroupBox},
        {control_class::Button, u"Select All", id::SelectAll, 8, 114, 60, 14, style::TabStop},
        {control_class::Button, u"Clear All", id::ClearAll, 74, 114, 60, 14, style::TabStop},
        {control_class::Button, u"Options...", id::Options, 164, 114, 60, 14, style::TabStop},
    };
    for (int i = 0; i < int(std::size(kModes)); ++i) {
        // Two columns of five, filled downwards: i = 7 goes to the second column, x = 118, in the
        // third row, y = 32 + 2 * 14 = 60, with its box 14 further right.
        const int x = i < 5 ? 12 : 118;
        const int y = 32 + (i % 5) * 14;
        t.controls.push_back({control_class::Static, u"", kFirstIcon + i, x, y, 10, 10, static_style::OwnerDraw});
        t.controls.push_back(
            {control_class::Button, std::u16string(kModes[i].text), id::FirstMode + i, x + 14, y, 86, 10, box});
    }
    RegisterDialogTemplate(kObjectSnapPageTemplate, t);
}

} // namespace drafting_object_snap_page_detail

// Registers the template and returns the page's procedure. The page has no object of its own: its
// state is in the sheet, which the procedure holds by reference and which must therefore outlive
// it.
platform::DialogProc ObjectSnapPage(DraftingSheet& sheet)
{
    using namespace drafting_object_snap_page_detail;
    RegisterTemplate();
    return [&sheet](platform::Window* page, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
        switch (kind) {
        case platform::Message::InitDialog:
            SetTexts(page);
            Fill(page, sheet);
            return 0;
        case platform::Message::DrawItem:
            // For this message lparam points to the drawing data; the 1 returned tells the dialog
            // that the item was painted.
            PaintIcon(*reinterpret_cast<const platform::DrawItemInfo*>(l));
            return 1;
        case platform::Message::Command:
            // Commands caused by Fill itself are dropped here.
            if (!sheet.snapFilling.IsSet())
                OnCommand(page, sheet, platform::CommandId(w));
            return 0;
        default:
            // What is left goes to the handling shared by the sheet's pages, told which page this
            // is.
            AnswerSheetNotify(sheet, drafting_page::ObjectSnap, kind, l);
            return 0;
        }
    };
}

} // namespace kx
