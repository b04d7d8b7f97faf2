/*
 * Shows a small popup text a set delay after the pointer enters a registered rectangle of a
 * window. Pointer moves and presses reach each live tip through the list in Ui(); SeePointer finds
 * the tool and starts a timer, and the Timer message calls Show, which gets the text, places the
 * popup and tells the tool's window. Hide ends both the wait and the shown tip.
 */
#include "platform/ui/tooltip.h"

#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/popup_place.h"
#include "platform/ui/timer.h"
#include "platform/ui/work_area.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

using namespace ui_detail;

namespace tooltip_detail {

constexpr std::uintptr_t kShowTimer = 1;

struct Tool {
    Window* window = nullptr;
    std::uintptr_t id = 0;
    Rect rect;
    std::u16string text;
    bool ask = false;
};

class ToolTip : public Control {
public:
    using Control::Control;
    ~ToolTip() override
    {
        // Takes out the entry that CreateToolTip added, so later pointer moves do not look up a
        // window that is gone.
        auto& tips = Ui().toolTips;
        tips.erase(std::remove(tips.begin(), tips.end(), WindowHandle()), tips.end());
    }

    std::vector<Tool> tools_;
    bool active_ = true;
    std::uint32_t delay_ = 500;
    // Indexes into tools_, -1 for none: pending_ waits for the show timer, shown_ is on the
    // screen.
    int pending_ = -1, shown_ = -1;
    int dismissed_ = -1; // the tool pressed on: no tip until the pointer leaves it
    std::u16string text_;

    Tool* Find(Window* w, std::uintptr_t id)
    {
        for (Tool& t : tools_)
            if (t.window == w && t.id == id)
                return &t;
        return nullptr;
    }

    std::u16string TextOf(const Tool& tool)
    {
        if (!tool.ask)
            return tool.text;
        ToolTipNotify n;
        n.header.from = Self();
        n.header.code = tooltip_notify::NeedText;
        n.toolId = tool.id;
        // The window fills the record during the call, so it can live on the stack and its text is
        // ready on return.
        SendMessage(tool.window, Message::Notify, 0, reinterpret_cast<std::intptr_t>(&n));
        return n.text;
    }

    void Hide()
    {
        KillTimer(Self(), kShowTimer);
        pending_ = -1;
        if (shown_ < 0)
            return;
        // The tool is copied and shown_ cleared before the window hears Pop, so a handler that
        // changes the tools or hides the tip again does not meet a half-hidden one.
        const Tool tool = tools_[shown_];
        shown_ = -1;
        text_.clear();
        ShowWindow(Self(), false);
        NotifyTool(tool, tooltip_notify::Pop);
    }

    std::intptr_t NotifyTool(const Tool& tool, std::uint32_t code)
    {
        ToolTipNotify n;
        n.header.from = Self();
        n.header.code = code;
        n.toolId = tool.id;
        return SendMessage(tool.window, Message::Notify, 0, reinterpret_cast<std::intptr_t>(&n));
    }

    void Show(int index)
    {
        shown_ = index;
        text_ = TextOf(tools_[index]);
        // Without a text nothing appears and neither Show nor Pop is sent; the next pointer move
        // over the tool starts a new wait.
        if (text_.empty()) {
            shown_ = -1;
            return;
        }
        const Size extent = GetWindowCanvas(Self())->TextExtent(text_);
        // Below the pointer, or above it where the screen ends.
        const Point pointer = Ui().pointer;
        // Room for the frame and the inset that painting leaves round the text: an extent of 60 by
        // 14 gives a window of 68 by 18.
        const Size size{extent.width + 8, extent.height + 4};
        const Point at = PlacePopup({pointer.x, pointer.y + 15}, pointer, size, GetWorkArea());
        MoveWindow(Self(), at.x, at.y, size.width, size.height);
        ShowWindow(Self(), true);
        BringToTop(Self());
        // Told last, with the tip already placed and visible, so a handler that moves it has the
        // final word.
        NotifyTool(tools_[index], tooltip_notify::Show);
    }

    void SeePointer(Window* under, Point screen)
    {
        int hit = -1;
        // An inactive tip skips the loop and hits nothing. Where rectangles overlap, the tool
        // added last wins.
        for (int i = 0; active_ && i < static_cast<int>(tools_.size()); ++i)
            if (tools_[i].window == under && tools_[i].rect.Contains(ScreenToClient(under, screen)))
                hit = i;
        if (hit != dismissed_)
            dismissed_ = -1;
        // The delay counts from entering the tool: further moves over a tool that is already
        // waiting return here and do not restart its timer.
        if (hit == shown_ || (hit >= 0 && hit == pending_))
            return;
        Hide();
        if (hit < 0 || hit == dismissed_)
            return;
        pending_ = hit;
        SetTimer(Self(), kShowTimer, delay_);
    }

    // A press on a tool hides its tip, as the click's answer (a menu, a box) takes the user's eye.
    void SeePress()
    {
        // Must be read before Hide, which resets both indexes.
        if (shown_ >= 0 || pending_ >= 0)
            dismissed_ = shown_ >= 0 ? shown_ : pending_;
        Hide();
    }

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t) override
    {
        switch (kind) {
        case Message::Timer:
            if (wparam == kShowTimer) {
                // A timer repeats until it is killed, and the tip needs only one tick.
                KillTimer(Self(), kShowTimer);
                const int index = std::exchange(pending_, -1);
                // The list may have changed during the wait, so the index is checked again.
                if (index >= 0 && index < static_cast<int>(tools_.size()))
                    Show(index);
            }
            return 0;
        case Message::Paint: {
            PaintSession paint(Self());
            Canvas& c = paint.Canvas();
            const Rect box = GetClientRect(Self());
            c.FillRect(box, Brush::SolidColor(Rgb(255, 255, 225)));
            FrameRect(c, box, kText);
            DrawTextInBox(c, text_, Inset(box, 2), draw_text::kLeft | draw_text::kVCenter, kText);
            return 0;
        }
        default:
            return std::nullopt;
        }
    }
};

ToolTip* ToolTipOf(Window* w)
{
    return ControlOf<ToolTip>(w);
}

// Each live tooltip, over a copy of the list: a tip may go while another is told.
template <typename Tell>
void TellEveryToolTip(Tell tell)
{
    for (Window* tip : std::vector<Window*>(Ui().toolTips))
        if (auto* t = ToolTipOf(tip))
            tell(*t);
}

} // namespace tooltip_detail

using tooltip_detail::ToolTipOf;

Window* CreateToolTip(Window* owner)
{
    WindowSpec spec;
    spec.className = control_class::ToolTip;
    spec.style = style::Popup;
    spec.exStyle = ex_style::TopMost | ex_style::Transparent;
    spec.parent = owner;
    // Only a starting size; Show fits the window to its text each time.
    spec.width = 10;
    spec.height = 10;
    Window* tip = CreateWindow(spec);
    if (tip)
        Ui().toolTips.push_back(tip);
    return tip;
}

void ToolTipAddTool(Window* tip, Window* toolWindow, std::uintptr_t id, const Rect& rect, std::u16string_view text,
                    bool askForText)
{
    // A second tool with the same window and id is ignored, and the first keeps its rectangle and
    // text.
    if (auto* t = ToolTipOf(tip); t && !t->Find(toolWindow, id))
        t->tools_.push_back({toolWindow, id, rect, std::u16string(text), askForText});
}

void ToolTipSetToolRect(Window* tip, Window* toolWindow, std::uintptr_t id, const Rect& rect)
{
    if (auto* t = ToolTipOf(tip))
        if (auto* tool = t->Find(toolWindow, id))
            tool->rect = rect;
}

void ToolTipRemoveTool(Window* tip, Window* toolWindow, std::uintptr_t id)
{
    auto* t = ToolTipOf(tip);
    if (!t)
        return;
    // Comes before the erase because shown_ and pending_ are indexes into the list that is about
    // to shrink. It hides the tip even when that belongs to another tool.
    t->Hide();
    std::erase_if(t->tools_,
                  [&](const tooltip_detail::Tool& tool) { return tool.window == toolWindow && tool.id == id; });
}

void ToolTipActivate(Window* tip, bool active)
{
    if (auto* t = ToolTipOf(tip)) {
        t->active_ = active;
        if (!active)
            t->Hide();
    }
}

void ToolTipSetDelay(Window* tip, std::uint32_t initialMs)
{
    // SetTimer refuses an interval of 0, which would leave the tip waiting for a tick that never
    // comes.
    if (auto* t = ToolTipOf(tip))
        t->delay_ = std::max<std::uint32_t>(1, initialMs);
}

void ToolTipUpdate(Window* tip)
{
    auto* t = ToolTipOf(tip);
    if (!t || t->shown_ < 0)
        return;
    t->text_ = t->TextOf(t->tools_[t->shown_]);
    // A tool that no longer has a text loses its tip, and its window hears Pop through Hide.
    if (t->text_.empty())
        t->Hide();
    else
        InvalidateRect(tip, nullptr, true);
}

std::u16string ToolTipShownText(Window* tip)
{
    return ToolTipOf(tip) ? ToolTipOf(tip)->text_ : u"";
}

namespace ui_detail {

WindowProc ToolTipProcedure()
{
    return &ControlProc<tooltip_detail::ToolTip>;
}

void ToolTipsSeePointer(Window* under, Point screen)
{
    tooltip_detail::TellEveryToolTip([&](tooltip_detail::ToolTip& t) { t.SeePointer(under, screen); });
}

void ToolTipsSeePress()
{
    tooltip_detail::TellEveryToolTip([](tooltip_detail::ToolTip& t) { t.SeePress(); });
}

} // namespace ui_detail
} // namespace platform
