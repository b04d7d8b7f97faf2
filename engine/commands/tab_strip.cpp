/*
 * Keeps a list of tabs, lays them out in a row wider than the window may be, and turns window
 * messages into hovering, selecting, scrolling and closing. TabStripProcedure finds the strip
 * through the window's user data and forwards each message to a handler. Handlers change current_,
 * scrollOffset_ or the hot button and then invalidate, and painting reads that state. Widths come
 * from Measure and positions from Layout, so a tab must be measured before it is laid out, and
 * laid out again when the current tab changes. The virtual notifications let the owner refuse a
 * selection or removal before the state changes.
 */
#include "commands/tab_strip.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/timer.h"
#include "platform/ui/tooltip.h"

#include <algorithm>

namespace kx {

namespace tab_strip_detail {

constexpr char16_t kClassName[] = u"CVyTabsClass";
constexpr int kButtonWidth = 13;
constexpr int kButtonHeight = 14;
constexpr int kScrollMargin = 15;
constexpr int kLeftMargin = 13;
constexpr size_t kMaxButtonTip = 31;
constexpr std::uintptr_t kStripTool = 1;
constexpr std::uint32_t kToolTipDelay = 500;

int TextWidth(std::u16string_view text, std::u16string_view face, int height, bool bold)
{
    platform::Canvas dc;
    // The font comes from TabFont, as in painting, so the measured width is that of the text later
    // drawn.
    dc.SelectFont(TabFont(face, height, bold));
    return dc.TextExtent(text).width;
}

} // namespace tab_strip_detail

platform::Font TabFont(std::u16string_view face, int height, bool bold)
{
    platform::FontSpec spec;
    spec.face = std::u16string(face);
    // By the Windows font convention a negative height means the character height, where a
    // positive one would mean the whole cell.
    spec.height = -height;
    spec.weight = bold ? 700 : 400;
    return platform::Font(spec);
}

std::intptr_t TabStripProcedure(platform::Window* hwnd, uint32_t kind, uintptr_t wparam, intptr_t lparam)
{
    auto* strip = reinterpret_cast<CVyCtrlTabs*>(platform::GetUserData(hwnd));
    // Null while CreateWindow is still running, as Create stores the pointer afterwards, and again
    // once the destructor has cleared it.
    if (!strip)
        return platform::DefaultWindowProc(hwnd, kind, wparam, lparam);
    using platform::Message;
    switch (kind) {
    case Message::Paint:
        strip->OnPaint();
        return 0;
    case Message::MouseMove:
        strip->OnMouseMove(platform::ParamX(lparam), platform::ParamY(lparam));
        return 0;
    case Message::MouseLeave:
        strip->OnMouseLeave();
        return 0;
    case Message::Notify: {
        auto* notify = reinterpret_cast<platform::ToolTipNotify*>(lparam);
        if (notify->header.from != strip->ToolTip())
            break;
        if (notify->header.code == platform::tooltip_notify::NeedText)
            notify->text = strip->ToolTipText();
        // The true result says that the tip has been placed, so the tooltip control keeps the
        // position set by PlaceToolTip.
        if (notify->header.code == platform::tooltip_notify::Show)
            return strip->PlaceToolTip();
        return 0;
    }
    case Message::LButtonDown:
        strip->OnLButtonDown(platform::ParamX(lparam), platform::ParamY(lparam));
        return 0;
    case Message::LButtonUp:
        strip->OnLButtonUp();
        return 0;
    case Message::RButtonDown:
        strip->OnRButtonDown(platform::ParamX(lparam));
        return 0;
    case Message::RButtonUp:
        strip->OnRButtonUp(platform::ParamX(lparam), platform::ParamY(lparam));
        return 0;
    case Message::Timer:
        strip->OnTimer(wparam);
        return 0;
    case Message::Command:
        strip->OnCommand(platform::CommandId(wparam));
        return 0;
    default:
        break;
    }
    return platform::DefaultWindowProc(hwnd, kind, wparam, lparam);
}

void CVyBaseTab::SetText(std::u16string_view text)
{
    if (text.empty())
        return;
    text_ = text.substr(0, kMaxText);
    // The old widths no longer fit the text. Until Measure and then Layout have run, the tab
    // counts as having no width.
    width = 0;
    selectedWidth = 0;
}

void CVyBaseTab::Measure(std::u16string_view face, int height, int extra)
{
    using tab_strip_detail::TextWidth;
    const std::u16string shown = modified ? text_ + u"*" : text_;
    const int normal = TextWidth(shown, face, height, false);
    const int bold = TextWidth(shown, face, height, true);
    // A text that is there but measures nothing means that measuring failed. With both widths 0
    // the tab takes no room, and TabAt cannot hit it.
    if (!shown.empty() && (normal <= 0 || bold <= 0)) {
        width = selectedWidth = 0;
        return;
    }
    // Integer arithmetic: at height 13 the paddings are 130 / 8 = 16 and 130 / 7 = 18. A text 40
    // wide, 44 in bold, with an extra of 3 gives 56 and 65.
    width = height * 10 / 8 + normal;
    selectedWidth = height * 10 / 7 + bold + extra;
}

CVyCtrlTabs::~CVyCtrlTabs()
{
    // The windows are tested first because a parent that was destroyed earlier has taken its child
    // windows with it.
    if (platform::IsWindow(toolTip_))
        platform::DestroyWindow(toolTip_);
    if (platform::IsWindow(hwnd_)) {
        // Cleared before the window goes, so messages sent during its destruction reach the
        // default procedure and not an object being destroyed.
        platform::SetUserData(hwnd_, 0);
        platform::DestroyWindow(hwnd_);
    }
}

platform::Window* CVyCtrlTabs::Create(int x, int y, int width, platform::Window* parent)
{
    using namespace tab_strip_detail;
    // A second call changes nothing, not even the position; Resize is there for that.
    if (hwnd_)
        return hwnd_;
    if (!platform::IsWindowClassRegistered(kClassName))
        platform::RegisterWindowClass({kClassName, &TabStripProcedure, 0, platform::Cursor::Arrow});
    platform::WindowSpec spec;
    spec.className = kClassName;
    spec.style = platform::style::Child | platform::style::Visible;
    spec.x = x;
    spec.y = y;
    spec.width = width;
    spec.height = Height();
    spec.parent = parent;
    hwnd_ = platform::CreateWindow(spec);
    if (!hwnd_)
        return nullptr;
    // From here on the window procedure finds the strip, so this must come before messages that
    // need handling.
    platform::SetUserData(hwnd_, reinterpret_cast<uintptr_t>(this));
    // One tool over the whole strip; its text follows the tab or button under the pointer.
    toolTip_ = platform::CreateToolTip(hwnd_);
    platform::ToolTipAddTool(toolTip_, hwnd_, kStripTool, {0, 0, width, spec.height}, u"", true);
    platform::ToolTipSetDelay(toolTip_, kToolTipDelay);
    platform::ToolTipActivate(toolTip_, true);
    // Sets the button positions and the visible width, without which Layout would not scroll and
    // no button could be hit properly.
    Resize(x, y, width);
    return hwnd_;
}

void CVyCtrlTabs::Resize(int x, int y, int width)
{
    const int height = Height();
    if (platform::IsWindow(hwnd_))
        platform::MoveWindow(hwnd_, x, y, width, height);
    width_ = width;
    // At width 400 the tabs get 350 pixels, and the buttons start at 354, 367 and 382.
    visibleWidth_ = width - kButtonRoom;
    buttonX_[kScrollLeft] = width - 46;
    buttonX_[kScrollRight] = width - 33;
    buttonX_[kClose] = width - 18;
    // Centred below the top margin: with the default sizes the height is 23, so the buttons start
    // at (23 - 14) / 2 = 4.
    buttonY_ = topMargin_ + (height - topMargin_ - tab_strip_detail::kButtonHeight) / 2;
    if (toolTip_)
        platform::ToolTipSetToolRect(toolTip_, hwnd_, tab_strip_detail::kStripTool, {0, 0, width, height});
    // A strip laid out while its window was narrow is scrolled: the current tab is brought back
    // into view at the new width.
    Layout();
}

void CVyCtrlTabs::SetButtonTips(std::u16string_view left, std::u16string_view right, std::u16string_view close)
{
    using tab_strip_detail::kMaxButtonTip;
    buttonTips_[kScrollLeft] = left.substr(0, kMaxButtonTip);
    buttonTips_[kScrollRight] = right.substr(0, kMaxButtonTip);
    buttonTips_[kClose] = close.substr(0, kMaxButtonTip);
}

CVyBaseTab* CVyCtrlTabs::AddTab(std::u16string_view text, void* user, bool select)
{
    auto* tab = tabs_.Emplace<CVyBaseTab>();
    tab->SetText(text);
    tab->user = user;
    tab->Measure(fontFace_, fontHeight_, gap_);
    // The tab stays in the list even when the owner refuses to select it. Layout runs only on a
    // selection, so a tab added without one has no position until the next Layout.
    if (select && OnTabSelect(*tab)) {
        current_ = tab;
        Layout();
    }
    return tab;
}

bool CVyCtrlTabs::RemoveTab(CVyBaseTab* tab)
{
    if (!tab)
        tab = current_;
    if (!tab)
        return false;
    if (tab != current_) {
        if (!OnTabRemove(*tab))
            return false;
        tabs_.Delete(tab);
        Layout();
        return true;
    }
    // Taken before the deletion, while the links still exist. With tabs A, B and C, removing B
    // leads to C, and removing C leads to B.
    CVyBaseTab* neighbour = tab->NextTab() ? tab->NextTab() : static_cast<CVyBaseTab*>(tab->Prev());
    if (!OnTabRemove(*tab))
        return false;
    tabs_.Delete(tab);
    // Cleared before the owner is asked, so current_ does not point to the deleted tab during
    // OnTabSelect. If the owner refuses the neighbour, no tab is current.
    current_ = nullptr;
    if (neighbour && OnTabSelect(*neighbour))
        current_ = neighbour;
    Layout();
    return true;
}

void CVyCtrlTabs::RemoveAll()
{
    // Clearing tells the owner about each tab but, unlike RemoveTab, gives no chance to refuse.
    for (CVyBaseTab* tab = FirstTab(); tab; tab = tab->NextTab())
        OnTabCleared(*tab);
    tabs_.Clear();
    current_ = nullptr;
}

bool CVyCtrlTabs::SelectByUser(void* user)
{
    // The first tab with this pointer decides: if the owner refuses it, later ones with the same
    // pointer are not tried.
    for (CVyBaseTab* tab = FirstTab(); tab; tab = tab->NextTab())
        if (tab->user == user)
            return MakeCurrent(tab);
    return false;
}

bool CVyCtrlTabs::MakeCurrent(CVyBaseTab* tab)
{
    if (!tab || !OnTabSelect(*tab))
        return false;
    current_ = tab;
    Layout();
    return true;
}

void CVyCtrlTabs::Layout()
{
    // Positions are counted from the start of the row, without scrolling; painting and hit tests
    // subtract scrollOffset_ themselves.
    int x = 0;
    for (CVyBaseTab* tab = FirstTab(); tab; tab = tab->NextTab()) {
        tab->left = x;
        x += tab == current_ ? tab->selectedWidth : tab->width;
        tab->right = x;
    }
    totalWidth_ = x;
    if (visibleWidth_ > 0 && current_) {
        using tab_strip_detail::kLeftMargin;
        using tab_strip_detail::kScrollMargin;
        // With 350 visible, offset -13 and a right edge at 400, 413 exceeds 335, so the offset
        // becomes 65 and the edge shows at 335. On the other side, a first tab that is out of view
        // gives 0 - 13, exactly kLeftmostOffset.
        if (current_->right - scrollOffset_ > visibleWidth_ - kScrollMargin)
            scrollOffset_ = current_->right - visibleWidth_ + kScrollMargin;
        else if (current_->left - scrollOffset_ < kLeftMargin)
            scrollOffset_ = current_->left - kLeftMargin;
    }
    Invalidate();
}

CVyCtrlTabs::Button CVyCtrlTabs::ButtonAt(int x, int y) const
{
    using namespace tab_strip_detail;
    if (y < buttonY_ || y >= buttonY_ + kButtonHeight)
        return kNoButton;
    for (Button b : {kScrollLeft, kScrollRight, kClose})
        if (x >= buttonX_[b] && x < buttonX_[b] + kButtonWidth)
            return b;
    return kNoButton;
}

CVyBaseTab* CVyCtrlTabs::TabAt(int x) const
{
    // The visible part ends 50 pixels before the right end and the first button starts 46 before
    // it, so a point is never on a tab and a button at once.
    if (x >= visibleWidth_)
        return nullptr;
    // Both bounds are exclusive, so the pixel shared by two neighbours belongs to neither.
    for (CVyBaseTab* tab = FirstTab(); tab; tab = tab->NextTab())
        if (x > tab->left - scrollOffset_ && x < tab->right - scrollOffset_)
            return tab;
    return nullptr;
}

bool CVyCtrlTabs::CanPress(Button button) const
{
    switch (button) {
    case kScrollLeft:
        return CanScrollLeft();
    case kScrollRight:
        return CanScrollRight();
    case kClose:
        return closeShown_;
    case kNoButton:
        break;
    }
    return false;
}

void CVyCtrlTabs::OnMouseMove(int x, int y)
{
    // Asked for again on each move, because on Windows one request yields a single leave message.
    platform::TrackMouseLeave(hwnd_);
    CVyBaseTab* over = TabAt(x);
    Button button = ButtonAt(x, y);
    if (!CanPress(button))
        button = kNoButton;
    bool changed = button != hotButton_;
    for (CVyBaseTab* tab = FirstTab(); tab; tab = tab->NextTab())
        if (tab->hovered != (tab == over)) {
            tab->hovered = tab == over;
            changed = true;
        }
    hotButton_ = button;
    if (!changed)
        return;
    Invalidate();
    // One tool covers the whole strip, so the control has to be told when the thing under the
    // pointer changes.
    if (toolTip_)
        platform::ToolTipUpdate(toolTip_);
}

void CVyCtrlTabs::OnMouseLeave()
{
    for (CVyBaseTab* tab = FirstTab(); tab; tab = tab->NextTab())
        tab->hovered = false;
    hotButton_ = kNoButton;
    buttonPressed_ = false;
    Invalidate();
}

bool CVyCtrlTabs::PlaceToolTip() const
{
    // Below the pointer and pulled left by the text's length, so a long tip stays near it.
    const platform::Rect shown = platform::GetWindowRect(toolTip_);
    // Five pixels for every two characters: a tip of 40 characters moves 100 pixels to the left.
    const int left = shown.left - 5 * int(platform::ToolTipShownText(toolTip_).size() / 2);
    platform::MoveWindow(toolTip_, left, shown.top, shown.Width(), shown.Height());
    return true;
}

std::u16string CVyCtrlTabs::ToolTipText() const
{
    if (hotButton_ != kNoButton)
        return buttonTips_[hotButton_];
    for (CVyBaseTab* tab = FirstTab(); tab; tab = tab->NextTab())
        if (tab->hovered)
            return tab->tooltip;
    return {};
}

void CVyCtrlTabs::OnLButtonDown(int x, int y)
{
    const Button button = ButtonAt(x, y);
    if (button != kNoButton && CanPress(button)) {
        hotButton_ = button;
        buttonPressed_ = true;
        Invalidate();
    }
    switch (button) {
    case kScrollLeft:
        // The press itself scrolls nothing; movement comes with the timer ticks, handled in
        // OnTimer.
        if (CanScrollLeft())
            platform::SetTimer(hwnd_, kScrollLeftTimer, uint32_t(repeatStep_));
        return;
    case kScrollRight:
        if (CanScrollRight())
            platform::SetTimer(hwnd_, kScrollRightTimer, uint32_t(repeatStep_));
        return;
    case kClose:
        // True from OnCloseButton means the owner has dealt with the click. Otherwise RemoveTab
        // runs, and OnTabRemove can still refuse.
        if (closeShown_ && current_ && !OnCloseButton(*current_))
            RemoveTab(current_);
        return;
    case kNoButton:
        break;
    }
    if (CVyBaseTab* tab = TabAt(x); tab && tab != current_)
        MakeCurrent(tab);
}

void CVyCtrlTabs::OnLButtonUp()
{
    platform::KillTimer(hwnd_, kScrollLeftTimer);
    platform::KillTimer(hwnd_, kScrollRightTimer);
    // The next press starts slowly again.
    repeatStep_ = 1;
    buttonPressed_ = false;
    Invalidate();
}

void CVyCtrlTabs::OnRButtonDown(int x)
{
    if (hotButton_ != kNoButton)
        return;
    if (CVyBaseTab* tab = TabAt(x)) {
        if (tab != current_)
            MakeCurrent(tab);
        // Set even if the owner refused the selection; OnRButtonUp then opens the menu for the tab
        // that is current.
        rightPressed_ = true;
    }
}

void CVyCtrlTabs::OnRButtonUp(int x, int y)
{
    if (!rightPressed_)
        return;
    rightPressed_ = false;
    if (current_)
        OnContextMenu(*current_, platform::ClientToScreen(hwnd_, {x, y}));
}

void CVyCtrlTabs::OnTimer(uintptr_t id)
{
    // Clamped, as a step can reach past the end: from -10 with step 5 the offset becomes -13, not
    // -15.
    if (id == kScrollLeftTimer && CanScrollLeft())
        scrollOffset_ = std::max(kLeftmostOffset, scrollOffset_ - repeatStep_);
    else if (id == kScrollRightTimer && CanScrollRight())
        scrollOffset_ += repeatStep_;
    else if (id != kScrollLeftTimer && id != kScrollRightTimer)
        return;
    // Each tick moves one pixel further than the last, up to 50, so a held button speeds up: ten
    // ticks cover 55 pixels.
    repeatStep_ = std::min(repeatStep_ + 1, kMaxRepeatStep);
    Invalidate();
}

void CVyCtrlTabs::Invalidate()
{
    // The background need not be erased, since OnPaint covers the whole strip. Without a window
    // nothing happens, so tabs can be added before Create.
    if (platform::IsWindow(hwnd_))
        platform::InvalidateRect(hwnd_, nullptr, false);
}

} // namespace kx
