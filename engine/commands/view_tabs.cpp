/*
 * Fills a tab strip with the views of one drawing and turns clicks and menu choices on it into
 * view changes and commands of the drawing window. Each tab carries its view as the user pointer,
 * and the handlers cast it back to decide what to do. Control runs both ways: a chosen tab calls
 * the window's SelectView, which refills the strip through SetDrawing when the strip shows another
 * view. The shown view recorded here is what stops that exchange from going round again.
 */
#include "commands/view_tabs.h"

#include "commands/one_step_command.h"
#include "commands/print_commands.h"
#include "commands/view_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/paper_size.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/app_name.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"
#include "platform/core/message_box.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"

#include <memory>

namespace kx {

namespace view_tabs_detail {

// A view without a block is no layout, and neither is one whose block is of another type than
// paper space.
bool IsLayout(const KxDbView& view)
{
    return view.Block() && view.Block()->Type() == kBlockPaperSpace;
}

} // namespace view_tabs_detail

KxViewTabs::KxViewTabs(KxWindow& window) : window_(window)
{
    frame_ = false;
    backgroundColour_ = platform::Rgb(247, 243, 233);
    tabFillColour_ = platform::Rgb(247, 243, 233);
}

platform::Window* KxViewTabs::Create(int x, int y, int width, platform::Window* parent)
{
    SetButtonTips(GetLangText(u"LTT_SCROLLLEFT"), GetLangText(u"LTT_SCROLLRIGHT"), GetLangText(u"LTT_FCLOSE"));
    return CVyCtrlTabs::Create(x, y, width, parent);
}

void KxViewTabs::SetDrawing(KxDbDrawing* drawing)
{
    drawing_ = drawing;
    // Cleared before the tabs are refilled, so no view of the former drawing stays shown. It
    // remains null when the table's active view gets no tab, as with a model view.
    shown_ = nullptr;
    RemoveAll();
    if (!drawing)
        return;
    KxDbTableRecord* current = drawing->Views().Active();
    for (KxDbView* view = drawing->Views().FirstView(); view; view = view->NextView()) {
        if (view->IsTemporary() || view->IsModelView())
            continue;
        if (view == current)
            shown_ = view;
        AddTab(view->GetDisplayName(), view, view == current);
    }
    Layout();
}

void KxViewTabs::RenameCurrent()
{
    for (CVyBaseTab* tab = FirstTab(); tab; tab = tab->NextTab())
        if (shown_ && tab->user == shown_) {
            tab->SetText(shown_->GetDisplayName());
            // The new text may be wider or narrower, so the tab is measured again before the strip
            // is laid out.
            tab->Measure(fontFace_, fontHeight_, gap_);
            Layout();
        }
}

// True lets the tab go, false keeps it. Views other than layouts are refused without a message.
bool KxViewTabs::OnTabRemove(CVyBaseTab& tab)
{
    auto* view = static_cast<KxDbView*>(tab.user);
    if (!view || !view_tabs_detail::IsLayout(*view))
        return false;
    if (view->Block()->CountEnts() == 0) {
        // The view is only flagged, not destroyed here: SetDrawing and the window's view stepping
        // pass over temporary views.
        view->SetFlags(view->Flags() | kRecordTemporary);
        if (drawing_)
            drawing_->MarkModified();
        return true;
    }
    platform::MessageBoxRequest request;
    request.owner = Hwnd();
    request.text = FormatPrintf(GetLangText(u"PAGE_NODEL2"), {view->GetDisplayName()});
    request.caption = GetAppNames().appName;
    request.icon = platform::MessageIcon::Warning;
    platform::ShowMessageBox(request);
    return false;
}

// The focus then goes to the drawing window, whose OnSetFocus makes its view the drawing's active
// one. Choosing the tab already shown changes neither view nor focus.
bool KxViewTabs::OnTabSelect(CVyBaseTab& tab)
{
    auto* view = static_cast<KxDbView*>(tab.user);
    if (drawing_ && view && view != shown_) {
        // Shown first: the window leaves a strip that already shows its new view as it is.
        shown_ = view;
        window_.SelectView(view, true);
        platform::SetFocus(window_.Hwnd());
    }
    return true;
}

// A layout's tab gets five entries, another view's tab three: deleting and adding a viewport need
// a layout.
void KxViewTabs::OnContextMenu(CVyBaseTab& tab, platform::Point screen)
{
    auto* view = static_cast<KxDbView*>(tab.user);
    const bool layout = view && view_tabs_detail::IsLayout(*view);
    const std::unique_ptr<platform::Menu, void (*)(platform::Menu*)> owned(platform::CreatePopupMenu(),
                                                                           &platform::DestroyMenu);
    platform::Menu* menu = owned.get();
    platform::AppendMenuItem(menu, kNewLayout, GetLangText(u"PAGE_NEWPAPER"));
    if (layout)
        platform::AppendMenuItem(menu, kDeleteLayout, GetLangText(u"PAGE_DELETE"));
    platform::AppendMenuSeparator(menu);
    platform::AppendMenuItem(menu, kLayoutsManager, GetLangText(u"PAGE_MANAGER"));
    if (layout) {
        platform::AppendMenuSeparator(menu);
        platform::AppendMenuItem(menu, kAddViewport, GetLangText(u"PAGE_VP_ADD"));
    }
    platform::AppendMenuSeparator(menu);
    platform::AppendMenuItem(menu, kPrint, GetLangText(u"PAGE_PRINT"));
    platform::TrackPopupMenu(menu, platform::track_flag::RightButton, screen, Hwnd());
}

void KxViewTabs::OnCommand(int id)
{
    using namespace view_tabs_detail;
    switch (id) {
    case kNewLayout:
        NewLayout();
        break;
    case kLayoutsManager:
        window_.ExecCommand(kCmdLayout, 0);
        break;
    case kDeleteLayout:
        RemoveTab(nullptr);
        break;
    case kAddViewport:
        window_.ExecCommand(KxCmd_VPORT::kId, 0);
        break;
    case kPrint:
        window_.ExecCommand(KxCmd_PRINT::kId, 0);
        break;
    default:
        break;
    }
}

KxDbView* KxViewTabs::NewLayout()
{
    if (!drawing_)
        return nullptr;
    std::u16string name;
    drawing_->Views().MakeLayoutName(true, name, false);
    KxDbView* view = nullptr;
    if (!drawing_->Blocks().AddPaperSpace(name, &view) || !view)
        return nullptr;
    // Paper and orientation are set before Regen and before the window first shows the layout.
    GetPaperSize(view->Layout().paper, kPaperA4);
    view->Layout().paper.orientation = kPaperPortrait;
    view->Regen(nullptr);
    window_.SelectView(view, true);
    window_.Redraw();
    // SelectView makes the view active only when the window has the focus or a property window, so
    // it is done here in any case. It must come before SetDrawing, which takes the current tab
    // from the table's active view.
    drawing_->Views().SetActiveRecord(view);
    SetDrawing(drawing_);
    return view;
}

} // namespace kx
