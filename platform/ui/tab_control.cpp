/*
 * Draws a row of tabs above a page area and keeps track of the chosen one. Clicks, arrow keys and
 * TabChooseItem all take the same path, which asks the parent before the change and tells it
 * afterwards. Inserting, deleting and TabSetCurSel change the selection without telling the
 * parent. The control does not manage the pages: its owner places them in the rectangle from
 * TabGetPageRect.
 */
#include "platform/ui/tab_control.h"

#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/input.h"

#include <algorithm>
#include <vector>

namespace platform {

using namespace ui_detail;

namespace tab_control_detail {

constexpr int kTabHeight = 22;

struct Tab {
    std::u16string text;
    std::uintptr_t data = 0;
};

class TabControl : public Control {
public:
    using Control::Control;
    std::vector<Tab> tabs_;
    // Is -1 exactly while there are no tabs.
    int selected_ = -1;

    bool Valid(int i) const { return i >= 0 && i < static_cast<int>(tabs_.size()); }

    // Adds up the widths of the tabs before this one, each its text plus 16 pixels. Texts 30 and
    // 40 wide give tabs from 2 to 48 and from 48 to 104. An index outside the row gives an empty
    // rectangle.
    Rect ItemRect(int index)
    {
        auto canvas = GetWindowCanvas(Self());
        int x = 2;
        for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
            const int width = canvas->TextExtent(tabs_[i].text).width + 16;
            if (i == index)
                return {x, 2, x + width, kTabHeight};
            x += width;
        }
        return {};
    }

    // Any non-zero answer to SelChanging cancels the change. selected_ is set before SelChange
    // goes out, so a parent calling TabGetCurSel in its handler gets the new tab. Choosing the
    // current tab succeeds without notifying.
    bool Choose(int index)
    {
        if (!Valid(index) || index == selected_)
            return Valid(index);
        NotifyHeader h;
        h.code = tab_notify::SelChanging;
        if (NotifyParent(h) != 0)
            return false;
        selected_ = index;
        Redraw();
        NotifyHeader done;
        done.code = tab_notify::SelChange;
        NotifyParent(done);
        return true;
    }

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        switch (kind) {
        case Message::Paint:
            Paint();
            return 0;
        case Message::LButtonDown:
            for (int i = 0; i < static_cast<int>(tabs_.size()); ++i)
                if (ItemRect(i).Contains(ParamPoint(lparam)))
                    Choose(i);
            return 0;
        case Message::KeyDown:
            if (wparam == key::Left && selected_ > 0)
                Choose(selected_ - 1);
            // No check for the end of the row is needed, as Choose rejects an index past the last
            // tab.
            if (wparam == key::Right)
                Choose(selected_ + 1);
            return 0;
        default:
            return std::nullopt;
        }
    }

private:
    void Paint()
    {
        PaintSession paint(Self());
        Canvas& c = paint.Canvas();
        const Rect box = GetClientRect(Self());
        c.FillRect(box, Brush::SolidColor(kWindowFace));
        DrawRaisedEdge(c, {box.left, kTabHeight - 1, box.right, box.bottom}, false);
        for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
            Rect r = ItemRect(i);
            if (i == selected_)
                r = {r.left - 2, r.top - 2, r.right + 2, r.bottom + 1};
            c.FillRect(r, Brush::SolidColor(kWindowFace));
            FrameRect(c, {r.left, r.top, r.right, r.bottom + 1}, kShadow);
            // Paints over the bottom line of the frame, so the chosen tab looks joined to the page
            // below; the one-pixel insets spare the side lines.
            if (i == selected_)
                c.FillRect({r.left + 1, r.bottom - 1, r.right - 1, r.bottom + 1}, Brush::SolidColor(kWindowFace));
            DrawTextInBox(c, tabs_[i].text, r, draw_text::kCenter | draw_text::kVCenter, kText);
        }
    }
};

TabControl* TabsOf(Window* w)
{
    return ControlOf<TabControl>(w);
}

} // namespace tab_control_detail

using tab_control_detail::TabsOf;

int TabInsertItem(Window* tabs, int index, std::u16string_view text, std::uintptr_t data)
{
    auto* t = TabsOf(tabs);
    if (!t)
        return -1;
    // A negative index appends, and one past the end is brought back to the end.
    index = std::clamp(index < 0 ? static_cast<int>(t->tabs_.size()) : index, 0, static_cast<int>(t->tabs_.size()));
    t->tabs_.insert(t->tabs_.begin() + index, {std::u16string(text), data});
    // The first tab becomes the chosen one. After that, the same tab stays chosen when one is
    // inserted at or before it: with tab 1 chosen, an insertion at 0 makes it 2.
    if (t->selected_ < 0)
        t->selected_ = 0;
    else if (t->selected_ >= index && t->tabs_.size() > 1)
        ++t->selected_;
    InvalidateRect(tabs, nullptr, true);
    return index;
}

bool TabDeleteItem(Window* tabs, int index)
{
    auto* t = TabsOf(tabs);
    if (!t || !t->Valid(index))
        return false;
    t->tabs_.erase(t->tabs_.begin() + index);
    // When the chosen index falls off the end, the new last tab is chosen, or -1 when the row is
    // empty.
    if (t->selected_ >= static_cast<int>(t->tabs_.size()))
        t->selected_ = static_cast<int>(t->tabs_.size()) - 1;
    InvalidateRect(tabs, nullptr, true);
    return true;
}

int TabGetCount(Window* tabs)
{
    return TabsOf(tabs) ? static_cast<int>(TabsOf(tabs)->tabs_.size()) : 0;
}
std::u16string TabGetText(Window* tabs, int index)
{
    return TabsOf(tabs) && TabsOf(tabs)->Valid(index) ? TabsOf(tabs)->tabs_[index].text : u"";
}
std::uintptr_t TabGetItemData(Window* tabs, int index)
{
    return TabsOf(tabs) && TabsOf(tabs)->Valid(index) ? TabsOf(tabs)->tabs_[index].data : 0;
}

// Sends no notifications and cannot be refused, which lets a parent call it while handling a tab
// change. An invalid index is ignored.
void TabSetCurSel(Window* tabs, int index)
{
    if (auto* t = TabsOf(tabs); t && t->Valid(index)) {
        t->selected_ = index;
        InvalidateRect(tabs, nullptr, true);
    }
}

int TabGetCurSel(Window* tabs)
{
    return TabsOf(tabs) ? TabsOf(tabs)->selected_ : -1;
}
Rect TabGetItemRect(Window* tabs, int index)
{
    return TabsOf(tabs) ? TabsOf(tabs)->ItemRect(index) : Rect{};
}

// In the tab control's client coordinates, so a caller placing a sibling window has to add the
// control's own position. A client area of 300 by 200 gives 4, 25, 296, 196.
Rect TabGetPageRect(Window* tabs)
{
    const Rect box = GetClientRect(tabs);
    return {box.left + 4, tab_control_detail::kTabHeight + 3, box.right - 4, box.bottom - 4};
}

// Acts like a click, so the parent may refuse it; the answer is false then, and also for an
// invalid index.
bool TabChooseItem(Window* tabs, int index)
{
    return TabsOf(tabs) && TabsOf(tabs)->Choose(index);
}

namespace ui_detail {
WindowProc TabControlProcedure()
{
    return &ControlProc<tab_control_detail::TabControl>;
}
} // namespace ui_detail

} // namespace platform
