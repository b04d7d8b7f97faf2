/*
 * Runs the modal lineweight settings dialog on a drawing. LineweightDialog registers the template,
 * gives a LineweightRun every dialog message, then tells it whether OK closed the dialog. Display
 * flag, default lineweight and display scale are written to the drawing as soon as a control
 * changes, so samples painted from the drawing follow at once. The current lineweight waits in the
 * run until OK. Cancelling therefore means writing back values saved when the run was built or
 * when Apply last ran.
 */
#include "dialogs/lineweight_dialog.h"

#include "database/drawing.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "dialogs/lineweight_list_item.h"
#include "dialogs/lineweight_text.h"
#include "foundation/engine_context.h"
#include "foundation/printf_text.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/track_bar.h"
#include "platform/ui/window.h"

namespace kx {

namespace lineweight_dialog_detail {

namespace id = lineweight_id;

constexpr int kHelpTopic = 19;
// The slider's range and page step. A lineweight of 100 is drawn 2 pixels wide at scale 2 and 20
// pixels wide at scale 20.
constexpr int kScaleMin = 2, kScaleMax = 20, kScaleTick = 2;
// Upper bound for the opening scale that Finish writes back. It is wider than the slider's range,
// so a drawing opened at 30 gets its 30 back although the slider stops at 20.
constexpr int kScaleAccepted = 50;

struct LineweightPlace {
    DialogScreenPosition position;
};

// Must run before DialogBox, which finds the template by the name registered here.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Lineweight Settings";
    t.width = 300;
    t.height = 190;
    // The list and the combo box are owner-drawn, so their rows reach LineweightRun::Handle as
    // DrawItem messages. The Current text starts empty and is filled by ShowCurrent.
    t.controls = {
        {control_class::Button, u"Lineweights", id::ListGroup, 7, 4, 120, 160, button_style::GroupBox},
        {control_class::ListBox, u"", id::List, 13, 16, 108, 142,
         style::TabStop | style::Border | style::VScroll | list_box_style::Notify | list_box_style::OwnerDrawFixed},
        {control_class::Button, u"Units for Listing", id::UnitsGroup, 133, 4, 160, 40, button_style::GroupBox},
        {control_class::Button, u"Millimeters (mm)", id::Millimetres, 139, 16, 150, 10,
         style::TabStop | button_style::RadioButton},
        {control_class::Button, u"Inches (in)", id::Inches, 139, 28, 150, 10, button_style::RadioButton},
        {control_class::Button, u"Display Lineweight", id::Display, 133, 50, 150, 10,
         style::TabStop | button_style::CheckBox},
        {control_class::Static, u"Default :", id::DefaultLabel, 133, 66, 40, 10, 0},
        {control_class::ComboBox, u"", id::Default, 175, 64, 118, 120,
         style::TabStop | style::VScroll | combo_style::DropDownList | combo_style::OwnerDrawFixed},
        {control_class::Button, u"Adjust Display Scale", id::ScaleGroup, 133, 84, 160, 40, button_style::GroupBox},
        {control_class::Static, u"Min", id::Min, 139, 104, 20, 10, 0},
        {control_class::TrackBar, u"", id::Scale, 160, 96, 106, 20, style::TabStop},
        {control_class::Static, u"Max", id::Max, 268, 104, 20, 10, 0},
        {control_class::Static, u"", id::Current, 7, 170, 150, 10, 0},
        {control_class::Button, u"OK", kIdOk, 133, 132, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 188, 132, 50, 14, style::TabStop},
        {control_class::Button, u"Apply", id::Apply, 243, 132, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 243, 150, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kLineweightTemplate, t);
}

// ByLayer, ByBlock, Default, then the standard values.
int32_t ListValue(int item)
{
    constexpr int32_t kCodes[] = {kLineweightByLayer, kLineweightByBlock, kLineweightDefault};
    // Rows 0 to 2 are the codes and row 3 is the first standard value, so row 10 gives
    // kStandardLineweights[7], which is 25. A negative row, as from a list without a selection,
    // counts as ByLayer. The caller keeps the row below 27.
    return item < 3 ? kCodes[std::max(item, 0)] : kStandardLineweights[size_t(item - 3)];
}

// State of one showing of the dialog. It must outlive the DialogBox call, and Finish has to follow
// that call.
class LineweightRun {
public:
    // The saved values are read here, before any control can change the drawing, because Finish
    // relies on them to undo live edits.
    LineweightRun(KxDbDrawing& drawing, platform::Window* parent)
        : drawing_(drawing),
          parent_(parent),
          confirmedDefault_(drawing.DefaultLineweight()),
          openingScale_(drawing.LineweightScale()),
          openingDisplay_(drawing.LineweightDisplay()),
          choice_(drawing.Lineweight()),
          place_(EngineArea<LineweightPlace>().position)
    {
    }

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        switch (kind) {
        case platform::Message::InitDialog:
            // Stored before Start, since Item() and all the control calls there go through
            // dialog_.
            dialog_ = dialog;
            Start();
            return 0;
        case platform::Message::Move:
            place_.Track(dialog, kind);
            return 0;
        case platform::Message::DrawItem: {
            const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(l);
            // No row to paint, for example in an empty list. Leaving here keeps a negative number
            // from indexing the standard values.
            if (item.itemId < 0)
                return 1;
            if (item.controlId == id::List)
                PaintLineweightListItem(item, drawing_, ListValue(item.itemId), false);
            else if (item.controlId == id::Default)
                PaintLineweightListItem(item, drawing_, kStandardLineweights[size_t(item.itemId)], true);
            return 1;
        }
        case platform::Message::HScroll:
            // Any notification of the track bar: its position is the display scale at once.
            drawing_.SetLineweightScale(platform::TrackBarGetPos(Item(id::Scale)));
            // Sample widths depend on the display scale, so both controls have to be painted
            // again.
            RepaintLists();
            return 1;
        case platform::Message::Command:
            Command(platform::CommandId(w), platform::CommandCode(w));
            return 1;
        case platform::Message::Close:
            platform::EndDialog(dialog, platform::kIdCancel);
            return 1;
        default:
            return 0;
        }
    }

    // Cancel and the close box: the display scale and flag as at opening, the default lineweight as
    // last confirmed.
    void Finish(bool confirmed)
    {
        // On OK only the current lineweight is still missing from the drawing; the other settings
        // were written while the dialog was open.
        if (confirmed) {
            drawing_.SetLineweight(choice_);
            return;
        }
        // An opening scale outside 1 to 50 is not written back. Opened at 10 and moved to 16, the
        // scale returns to 10. Each of the three settings is written only if it differs.
        if (openingScale_ >= 1 && openingScale_ <= kScaleAccepted && drawing_.LineweightScale() != openingScale_)
            drawing_.SetLineweightScale(openingScale_);
        if (drawing_.LineweightDisplay() != openingDisplay_)
            drawing_.SetLineweightDisplay(openingDisplay_);
        if (drawing_.DefaultLineweight() != confirmedDefault_)
            drawing_.SetDefaultLineweight(confirmedDefault_);
    }

private:
    platform::Window* Item(int control) const { return platform::GetDialogItem(dialog_, control); }

    void Start()
    {
        place_.Place(dialog_);
        SetDialogIcons(dialog_);
        platform::Window* list = Item(id::List);
        // Row 0 stays selected if the drawing's lineweight is not in the list. choice_ keeps the
        // real value, so OK without a new pick leaves it unchanged.
        int selected = 0;
        // Rows are added in the order of ListValue, because painting and selection both turn a row
        // number back into a lineweight through it.
        for (int item = 0; item < 3 + int(kStandardLineweights.size()); ++item) {
            platform::ListAddString(list, LineweightText(ListValue(item)));
            if (ListValue(item) == choice_)
                selected = item;
        }
        platform::ListSetCurSel(list, selected);
        ShowCurrent();
        platform::Window* combo = Item(id::Default);
        // A default that is not a standard value shows as the first row, but the drawing keeps it
        // until another row is picked.
        int defaultItem = 0;
        for (size_t n = 0; n < kStandardLineweights.size(); ++n) {
            platform::ComboAddString(combo, LineweightText(kStandardLineweights[n]));
            if (kStandardLineweights[n] == drawing_.DefaultLineweight())
                defaultItem = int(n);
        }
        platform::ComboSetCurSel(combo, defaultItem);
        platform::Window* scale = Item(id::Scale);
        // The range is set before the position, so that the position is placed on the 2 to 20
        // scale.
        platform::TrackBarSetRange(scale, kScaleMin, kScaleMax);
        platform::TrackBarSetPageSize(scale, kScaleTick);
        platform::TrackBarSetPos(scale, drawing_.LineweightScale());
        platform::CheckDialogButton(dialog_, id::Display, drawing_.LineweightDisplay() ? 1 : 0);
        ShowUnit();
        SetDialogTexts(dialog_, u"DG_LWEIGHT",
                       {{id::ListGroup, u"DG_LW_LIST"},
                        {id::UnitsGroup, u"DG_LW_UNITS"},
                        {id::Millimetres, u"DG_LW_MM"},
                        {id::Inches, u"DG_LW_INCH"},
                        {id::Display, u"DG_LW_DISPLAY"},
                        {id::DefaultLabel, u"DG_LW_DEFAULT"},
                        {id::ScaleGroup, u"DG_LW_SCALE"},
                        {id::Min, u"DG_LW_MIN"},
                        {id::Max, u"DG_LW_MAX"},
                        {platform::kIdOk, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Apply, u"DG_APPLY"},
                        {id::Help, u"DG_HELP"}});
    }

    // Shows the pending choice, not the drawing's current lineweight, which differs until OK.
    void ShowCurrent()
    {
        platform::SetDialogItemText(dialog_, id::Current,
                                    FormatPrintf(DialogText(u"DG_LW_CURRENT"), {LineweightText(choice_)}));
    }

    void ShowUnit()
    {
        const bool inches = LineweightsListedInInches();
        platform::CheckDialogButton(dialog_, id::Millimetres, inches ? 0 : 1);
        platform::CheckDialogButton(dialog_, id::Inches, inches ? 1 : 0);
    }

    void RepaintLists() const
    {
        platform::InvalidateRect(Item(id::List), nullptr, true);
        platform::InvalidateRect(Item(id::Default), nullptr, true);
    }

    // Moves the point to which Cancel returns the default lineweight. Opened with 25, changed to
    // 30, applied, then changed to 50, a Cancel gives 30. The saved scale and display flag stay as
    // at opening.
    void Apply()
    {
        confirmedDefault_ = drawing_.DefaultLineweight();
        if (parent_)
            platform::InvalidateRect(parent_, nullptr, true);
    }

    void Command(int control, std::uint32_t code)
    {
        switch (control) {
        case id::List:
            if (code == platform::notify::ListSelChange) {
                choice_ = ListValue(platform::ListGetCurSel(Item(id::List)));
                ShowCurrent();
            }
            break;
        case id::Millimetres:
        case id::Inches:
            // The unit is kept outside the run and Finish does not touch it, so it survives
            // Cancel.
            ListLineweightsInInches(control == id::Inches);
            ShowUnit();
            platform::InvalidateRect(dialog_, nullptr, true);
            // The strings added in Start are not rebuilt. The painter composes each row's text
            // anew, so a repaint is enough to show the other unit.
            RepaintLists();
            ShowCurrent();
            break;
        case id::Default:
            if (code == platform::notify::ComboSelChange) {
                const int item = platform::ComboGetCurSel(Item(id::Default));
                // Picking the value already in force writes nothing and causes no repaint.
                if (item >= 0 && kStandardLineweights[size_t(item)] != drawing_.DefaultLineweight()) {
                    drawing_.SetDefaultLineweight(kStandardLineweights[size_t(item)]);
                    // Only the list needs this: its Default row draws its sample with the
                    // drawing's default lineweight, while each combo row draws its own value.
                    platform::InvalidateRect(Item(id::List), nullptr, true);
                }
            }
            break;
        case id::Display:
            drawing_.SetLineweightDisplay(!drawing_.LineweightDisplay());
            // The mark is set from the flag read back from the drawing, so the box and the drawing
            // agree.
            platform::CheckDialogButton(dialog_, id::Display, drawing_.LineweightDisplay() ? 1 : 0);
            break;
        case id::Apply:
            Apply();
            break;
        case platform::kIdOk:
            Apply();
            platform::EndDialog(dialog_, platform::kIdOk);
            break;
        default:
            // Cancel, Help and any other control id end up here.
            HandleClosingButtons(dialog_, control, platform::kIdOk, &drawing_, kHelpTopic);
            break;
        }
    }

    KxDbDrawing& drawing_;
    // May be null; it is tested before each repaint.
    platform::Window* parent_;
    int32_t confirmedDefault_;
    int32_t openingScale_;
    bool openingDisplay_;
    // The list's pick, as a lineweight or one of the three codes; written to the drawing only by
    // Finish after OK.
    int32_t choice_;
    KeptDialogPosition place_;
    platform::Window* dialog_ = nullptr;
};

} // namespace lineweight_dialog_detail

bool LineweightDialog(KxDbDrawing& drawing, platform::Window* parent)
{
    using namespace lineweight_dialog_detail;
    RegisterTemplate();
    LineweightRun run(drawing, parent);
    const bool confirmed =
        platform::DialogBox(kLineweightTemplate, parent,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            }) == platform::kIdOk;
    // Runs after the dialog has ended, so Finish may use the drawing but no controls. Any result
    // other than kIdOk counts as cancelled.
    run.Finish(confirmed);
    if (parent)
        platform::InvalidateRect(parent, nullptr, true);
    return confirmed;
}

} // namespace kx
