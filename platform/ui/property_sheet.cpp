/*
 * Builds a dialog around a row of tabs, sized for its largest page, and runs it through DialogBox.
 * Each page is created when first shown and then only hidden or shown. A tab click arrives as two
 * notifications: the first lets the current page refuse to be left, the second shows the new page.
 * OK and Apply ask the created pages to take their values, and one refusal keeps the sheet open. A
 * map of open sheets answers queries from outside.
 */
#include "platform/ui/property_sheet.h"

#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/tab_control.h"

#include <algorithm>
#include <map>

namespace platform {

namespace property_sheet_detail {

struct Sheet {
    std::vector<PropertySheetPage> pages;
    // Parallel to pages. An entry is null until ShowPage has created that page, so each use has to
    // allow for null.
    std::vector<Window*> windows;
    int current = -1;
};

// The Sheet objects belong to the stack frame of ShowPropertySheet; an entry lasts from InitDialog
// until Destroy erases it.
std::map<Window*, Sheet*>& Open()
{
    static std::map<Window*, Sheet*> sheets;
    return sheets;
}

// Sent rather than posted, so the header can live on the stack and the page's answer returns to
// the caller. A page not created yet counts as answering 0, which is consent.
std::intptr_t Tell(Window* sheet, Window* page, std::uint32_t code)
{
    NotifyHeader h;
    h.from = sheet;
    h.code = code;
    return page ? SendMessage(page, Message::Notify, 0, reinterpret_cast<std::intptr_t>(&h)) : 0;
}

void ShowPage(Window* sheet, Sheet& s, int index)
{
    if (index < 0 || index >= static_cast<int>(s.pages.size()))
        return;
    if (!s.windows[index]) {
        const PropertySheetPage& p = s.pages[index];
        // Until CreateDialog returns, PropertySheetPageWindow still answers null for this page. If
        // creation fails the entry stays null and the next showing tries again.
        s.windows[index] = CreateDialog(p.templateName, sheet, p.procedure, p.param, true);
        const Rect area = TabGetPageRect(GetDialogItem(sheet, property_sheet_id::Tabs));
        const Rect tabs = GetWindowRect(GetDialogItem(sheet, property_sheet_id::Tabs));
        // The page area is in the tab control's client coordinates, but the page is a child of the
        // sheet, so the control's corner in sheet coordinates has to be added.
        const Point origin = ScreenToClient(sheet, {tabs.left, tabs.top});
        if (s.windows[index])
            MoveWindow(s.windows[index], origin.x + area.left, origin.y + area.top, area.Width(), area.Height());
    }
    for (int i = 0; i < static_cast<int>(s.windows.size()); ++i)
        if (s.windows[i])
            ShowWindow(s.windows[i], i == index);
    s.current = index;
    // TabSetCurSel sends no notifications, so moving the tab here does not lead back into
    // ShowPage.
    TabSetCurSel(GetDialogItem(sheet, property_sheet_id::Tabs), index);
    Tell(sheet, s.windows[index], property_sheet_notify::SetActive);
}

// Apply on every page made so far; false when one refuses (it is then shown).
bool ApplyAll(Window* sheet, Sheet& s)
{
    // The current page is asked first, as if it were being left, so it can stop the whole
    // operation before any page applies.
    if (s.current >= 0 && Tell(sheet, s.windows[s.current], property_sheet_notify::KillActive) != 0)
        return false;
    // The first refusal ends the loop; pages before it have already applied their values.
    for (int i = 0; i < static_cast<int>(s.windows.size()); ++i) {
        if (s.windows[i] && Tell(sheet, s.windows[i], property_sheet_notify::Apply) != 0) {
            ShowPage(sheet, s, i);
            return false;
        }
    }
    return true;
}

} // namespace property_sheet_detail

std::intptr_t ShowPropertySheet(Window* owner, std::u16string_view caption, std::vector<PropertySheetPage> pages,
                                int startPage)
{
    using namespace property_sheet_detail;
    int width = 100, height = 60;
    for (const auto& p : pages)
        if (const DialogTemplate* t = FindDialogTemplate(p.templateName)) {
            width = std::max(width, t->width);
            height = std::max(height, t->height);
        }
    DialogTemplate t;
    t.caption = caption;
    // Leaves room for the margins, the tabs and the button row. A largest page of 200 by 120 gives
    // a sheet of 216 by 172, tabs of 208 by 144, and buttons at x 50, 104 and 158. At the minimum
    // width of 180 the OK button still starts at x 14.
    t.width = std::max(width + 16, 180);
    t.height = height + 52;
    t.style = dialog_style::Center;
    t.controls = {
        {control_class::TabControl, u"", property_sheet_id::Tabs, 4, 4, t.width - 8, height + 24, style::TabStop},
        {control_class::Button, u"OK", kIdOk, t.width - 166, height + 34, 50, 14,
         style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Annuler", kIdCancel, t.width - 112, height + 34, 50, 14, style::TabStop},
        {control_class::Button, u"Appliquer", property_sheet_id::Apply, t.width - 58, height + 34, 50, 14,
         style::TabStop},
    };
    RegisterDialogTemplate(kPropertySheetTemplate, t);
    Sheet s;
    s.pages = std::move(pages);
    s.windows.assign(s.pages.size(), nullptr);
    return DialogBox(kPropertySheetTemplate, owner,
                     [&](Window* sheet, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
                         switch (kind) {
                         case Message::InitDialog: {
                             // Entered before the first ShowPage, so a page can find its sheet
                             // while it is being created; the current page is still -1 then.
                             Open()[sheet] = &s;
                             Window* tabs = GetDialogItem(sheet, property_sheet_id::Tabs);
                             for (const auto& p : s.pages)
                                 TabInsertItem(tabs, -1, p.title);
                             ShowPage(sheet, s, std::clamp(startPage, 0, static_cast<int>(s.pages.size()) - 1));
                             return 0;
                         }
                         case Message::Destroy:
                             Open().erase(sheet);
                             return 0;
                         case Message::Notify: {
                             const auto* h = reinterpret_cast<const NotifyHeader*>(l);
                             if (h->id != property_sheet_id::Tabs)
                                 return 0;
                             // Answering 1 makes the tab control drop the change, so SelChange
                             // does not follow.
                             if (h->code == tab_notify::SelChanging)
                                 return Tell(sheet, s.windows[s.current], property_sheet_notify::KillActive) != 0 ? 1
                                                                                                                  : 0;
                             if (h->code == tab_notify::SelChange)
                                 ShowPage(sheet, s, TabGetCurSel(GetDialogItem(sheet, property_sheet_id::Tabs)));
                             return 0;
                         }
                         case Message::Command:
                             switch (CommandId(w)) {
                             case kIdOk:
                                 if (ApplyAll(sheet, s))
                                     EndDialog(sheet, kIdOk);
                                 return 1;
                             case property_sheet_id::Apply:
                                 ApplyAll(sheet, s);
                                 return 1;
                             case kIdCancel:
                                 // Pages that were never shown are null here, and Tell skips them.
                                 for (Window* page : s.windows)
                                     Tell(sheet, page, property_sheet_notify::Reset);
                                 EndDialog(sheet, kIdCancel);
                                 return 1;
                             default:
                                 return 0;
                             }
                         default:
                             return 0;
                         }
                     });
}

int PropertySheetCurrentPage(Window* sheet)
{
    auto it = property_sheet_detail::Open().find(sheet);
    return it == property_sheet_detail::Open().end() ? -1 : it->second->current;
}

Window* PropertySheetPageWindow(Window* sheet, int index)
{
    auto it = property_sheet_detail::Open().find(sheet);
    if (it == property_sheet_detail::Open().end() || index < 0 || index >= static_cast<int>(it->second->windows.size()))
        return nullptr;
    return it->second->windows[index];
}

} // namespace platform
