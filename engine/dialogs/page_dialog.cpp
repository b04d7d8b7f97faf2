/*
 * Lets the user edit a paper size record in a modal dialog and gives the result back only on OK.
 * PageDialog copies the record and a PageDialogRun works on the copy: Start fills the controls
 * from it, Command reacts to the sheet list and to OK, and Store writes the controls back into it.
 * An entry of the sheet list and its paper code share one index in codes_, and code_ is the chosen
 * code, which decides whether the two size fields can be edited. The template has to be registered
 * before the dialog is opened by its name.
 */
#include "dialogs/page_dialog.h"

#include "database/paper_size.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "foundation/dialog_item_format.h"
#include "foundation/engine_context.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <vector>

namespace kx {

namespace page_dialog_detail {

namespace id = page_id;

constexpr int kHelpTopic = 27;
constexpr int kSizeChars = 7;

// EngineArea is asked for its storage by type, so this small struct gives the page dialog a kept
// position of its own.
struct PageDialogPlace {
    DialogScreenPosition position;
};

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Page Setup";
    t.width = 200;
    t.height = 150;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    // Book and Album are automatic radio buttons: the platform clears one when the other is
    // clicked, so Command has no case for them and Store reads the outcome. Start replaces the
    // texts given here with those of the language keys.
    t.controls = {
        {control_class::Button, u"Paper Size", id::SizeGroup, 6, 4, 188, 70, button_style::GroupBox},
        {control_class::ComboBox, u"", id::Size, 14, 16, 172, 200, style::TabStop | combo_style::DropDownList},
        {control_class::Static, u"Width, mm. :", id::WidthLabel, 14, 36, 90, 8, 0},
        {control_class::Edit, u"", id::Width, 110, 34, 76, 12, edit},
        {control_class::Static, u"Height, mm. :", id::HeightLabel, 14, 54, 90, 8, 0},
        {control_class::Edit, u"", id::Height, 110, 52, 76, 12, edit},
        {control_class::Button, u"Orientation", id::OrientationGroup, 6, 80, 188, 40, button_style::GroupBox},
        {control_class::Button, u"Book", id::Portrait, 14, 96, 80, 10, style::TabStop | button_style::AutoRadioButton},
        {control_class::Button, u"Album", id::Landscape, 104, 96, 80, 10, button_style::AutoRadioButton},
        {control_class::Button, u"OK", kIdOk, 34, 130, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 89, 130, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 144, 130, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kPageTemplate, t);
}

class PageDialogRun {
public:
    PageDialogRun(KxPaperSize& paper, DialogScreenPosition& kept) : paper_(paper), place_(kept) {}

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t)
    {
        place_.Track(dialog, kind);
        if (kind == platform::Message::InitDialog) {
            Start(dialog);
            return 0;
        }
        return RouteCloseAndCommand(
            dialog, kind, w, filling_, platform::kIdCancel,
            [this](platform::Window* d, int item, std::uint32_t code) { Command(d, item, code); });
    }

private:
    void Start(platform::Window* dialog)
    {
        // Held to the end of Start, so the guard that Handle passes to RouteCloseAndCommand is set
        // while the controls get their first values.
        DialogUpdateGuard::Hold filling(filling_);
        place_.Place(dialog);
        SetDialogIcons(dialog);
        SetDialogTexts(dialog, u"DG_PAGEPROP",
                       {{id::SizeGroup, u"DG_PG_SIZE"},
                        {id::WidthLabel, u"DG_PG_WIDTH"},
                        {id::HeightLabel, u"DG_PG_HEIGHT"},
                        {id::OrientationGroup, u"DG_PG_ORIENT"},
                        {id::Portrait, u"DG_PG_BOOK"},
                        {id::Landscape, u"DG_PG_ALBUM"},
                        {platform::kIdOk, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Help, u"DG_HELP"}});
        platform::Window* list = platform::GetDialogItem(dialog, id::Size);
        codes_ = PaperSizeCodes();
        // The user's own size goes in front, as entry 0. A record whose code is not in the table
        // leaves selected at 0 and so opens as a user-defined size.
        codes_.insert(codes_.begin(), kPaperUserDefined);
        int selected = 0;
        // The list has no sort style, so its strings stay in the order they are added and entry i
        // stands for codes_[i]. ChooseSheet relies on that.
        for (size_t entry = 0; entry < codes_.size(); ++entry) {
            KxPaperSize sheet;
            sheet.code = codes_[entry];
            platform::ComboAddString(list, GetPaperSizeName(sheet));
            if (codes_[entry] == paper_.code)
                selected = int(entry);
        }
        platform::ComboSetCurSel(list, selected);
        code_ = codes_[size_t(selected)];
        SetDlgItemFormat(dialog, id::Width, u"%.1f", {paper_.width});
        SetDlgItemFormat(dialog, id::Height, u"%.1f", {paper_.height});
        const bool landscape = paper_.orientation == kPaperLandscape;
        platform::CheckDialogButton(dialog, id::Portrait, landscape ? 0 : 1);
        platform::CheckDialogButton(dialog, id::Landscape, landscape ? 1 : 0);
        EnableSizes(dialog);
    }

    void EnableSizes(platform::Window* dialog) const
    {
        for (int item : {id::Width, id::Height})
            platform::EnableWindow(platform::GetDialogItem(dialog, item), code_ == kPaperUserDefined);
    }

    void Command(platform::Window* dialog, int item, std::uint32_t code)
    {
        if (item == id::Size && code == platform::notify::ComboSelChange) {
            ChooseSheet(dialog);
        } else if (item == platform::kIdOk) {
            Store(dialog);
            platform::EndDialog(dialog, platform::kIdOk);
        } else {
            HandleCancelAndHelp(dialog, item, platform::kIdCancel, nullptr, kHelpTopic);
        }
    }

    // A sheet of the table fixes the sizes; going back to a size of one's own in Album shows the
    // sides the other way round, as the sheet lies.
    void ChooseSheet(platform::Window* dialog)
    {
        const int selected = platform::ComboGetCurSel(platform::GetDialogItem(dialog, id::Size));
        if (selected < 0 || selected >= int(codes_.size()))
            return;
        const int32_t chosen = codes_[size_t(selected)];
        // The test needs the previous code, so code_ is updated after it. With 210.0 and 297.0 in
        // the fields and Album checked, going from a sheet of the table to the user's own size
        // shows 297.0 and 210.0. Choosing the user's own size again swaps nothing, as code_
        // already holds it.
        if (chosen == kPaperUserDefined && code_ != kPaperUserDefined &&
            platform::IsDialogButtonChecked(dialog, id::Landscape)) {
            const std::u16string width = platform::GetDialogItemText(dialog, id::Width);
            platform::SetDialogItemText(dialog, id::Width, platform::GetDialogItemText(dialog, id::Height));
            platform::SetDialogItemText(dialog, id::Height, width);
        }
        code_ = chosen;
        EnableSizes(dialog);
    }

    // Runs at OK, on the working copy. The fields count for a user-defined size; for a sheet of
    // the table their texts are ignored and GetPaperSize supplies the sizes.
    void Store(platform::Window* dialog)
    {
        const double width = ReadDialogNumber(dialog, id::Width, kSizeChars);
        const double height = ReadDialogNumber(dialog, id::Height, kSizeChars);
        if (code_ == kPaperUserDefined) {
            SetPaperDims(width, height, paper_);
        } else {
            GetPaperSize(paper_, code_);
        }
        // Set after either call, so the radio buttons have the last word on the orientation.
        paper_.orientation = platform::IsDialogButtonChecked(dialog, id::Landscape) ? kPaperLandscape : kPaperPortrait;
    }

    KxPaperSize& paper_;
    KeptDialogPosition place_;
    DialogUpdateGuard filling_;
    std::vector<int32_t> codes_;
    int32_t code_ = kPaperUserDefined;
};

} // namespace page_dialog_detail

bool PageDialog(KxPaperSize& paper, platform::Window* parent)
{
    using namespace page_dialog_detail;
    RegisterTemplate();
    // The record changes only at OK.
    KxPaperSize edited = paper;
    PageDialogRun run(edited, EngineArea<PageDialogPlace>().position);
    // DialogBox returns once the dialog has ended, so run outlives the lambda's use of it. A
    // result other than OK leaves the caller's record alone.
    const bool confirmed =
        platform::DialogBox(kPageTemplate, parent,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            }) == platform::kIdOk;
    if (confirmed)
        paper = edited;
    return confirmed;
}

} // namespace kx
