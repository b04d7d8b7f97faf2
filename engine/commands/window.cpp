/*
 * Runs the life of a drawing window: it creates the system window and its commands, passes system
 * messages to the handlers, switches views and paints. A message reaches its object through the
 * pointer stored in the system window's user data. Zooming, panning and the rubber band change the
 * state kept in the view, not in the window; Redraw then only invalidates, and OnPaint later draws
 * the view into the back buffer and copies that to the screen. Cursor overlays go over the copy,
 * so copying the back buffer again wipes them. Size changes must come through Resize, which keeps
 * the client size, the buffers and the view's pixel size in step.
 */
#include "commands/window.h"
#include "commands/prop_window_link.h"

#include "commands/builtin_commands.h"
#include "commands/cmd_window.h"
#include "commands/command_state.h"
#include "commands/one_step_command.h"
#include "commands/user_point_command.h"
#include "commands/view_tabs.h"
#include "database/drawing.h"
#include "database/view.h"
#include "display/view_paint.h"
#include "foundation/app_name.h"
#include "foundation/engine_cursors.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "foundation/live_objects.h"
#include "foundation/printf_text.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

#include <dlfcn.h>

#include <algorithm>

namespace kx {

namespace window_detail {

constexpr char16_t kClassName[] = u"ClassKxWindow2";
constexpr int kBufferExtraWidth = 300;
constexpr int kEmptyLineHeight = 18;

// The right button is the context button and the middle one pans, or the other way round when the
// engine's swap switch is set.
void OnButtonMessage(KxWindow& window, uint32_t kind, int px, int py, int keys)
{
    using platform::Message;
    // With the switch off, right is the context button and middle pans; with it on, middle is the
    // context button and right pans. The left button is the same either way.
    const bool swapped = CommandState().swapMouseButtons;
    const bool right = kind == Message::RButtonDown || kind == Message::RButtonUp;
    const bool middle = kind == Message::MButtonDown || kind == Message::MButtonUp;
    const bool down = kind == Message::RButtonDown || kind == Message::MButtonDown;
    if ((right && !swapped) || (middle && swapped)) {
        // A press of the context button is passed on in any state, its release only while a
        // command runs. A release of the pan button counts only if panning had begun.
        if (down)
            window.OnMenuButtonDown(px, py, keys);
        else if (window.Running())
            window.OnMenuButtonUp(px, py, keys);
        return;
    }
    if (right || middle) {
        if (down)
            window.OnPanButtonDown(px, py, keys);
        else if (window.panning)
            window.OnPanButtonUp();
        return;
    }
    if (kind == Message::LButtonDown)
        window.OnLButtonDown(px, py, keys);
    else if (kind == Message::LButtonUp)
        window.OnLButtonUp(px, py, keys);
    else
        window.OnLButtonDblClk(px, py, keys);
}

// Messages that arrive before the constructor has stored its pointer, or after the destructor has
// cleared it, find no window object and get the default handling.
std::intptr_t Procedure(platform::Window* hwnd, uint32_t kind, uintptr_t wparam, intptr_t lparam)
{
    KxWindow* window = WindowOf(hwnd);
    if (!window)
        return platform::DefaultWindowProc(hwnd, kind, wparam, lparam);
    using platform::Message;
    switch (kind) {
    case Message::Paint:
        window->OnPaint();
        return 0;
    case Message::Size:
        // The size is not taken from this message: Resize and the constructor read the client area
        // themselves.
        return platform::DefaultWindowProc(hwnd, kind, wparam, lparam);
    case Message::SetFocus:
        window->OnSetFocus();
        return 0;
    case Message::KillFocus:
        window->hasFocus = false;
        // Without the focus a click must not pick, so the mode goes to 0; OnSetFocus sets it again
        // from the options when no command runs. The copied back buffer removes the cross-hair
        // left on the screen.
        window->selectMode = 0;
        window->ShowBackBuffer();
        return 0;
    case Message::Timer:
        if (wparam == KxWindow::kPrintPreviewTimer)
            window->OnPreviewTimer();
        return 0;
    case Message::SetCursor:
        window->ShowDrawingCursor();
        // A nonzero answer says the pointer's shape has been set, which keeps the system from
        // putting the class cursor back.
        return 1;
    case Message::MouseMove:
        window->OnMouseMove(platform::ParamX(lparam), platform::ParamY(lparam), int(wparam));
        return 0;
    case Message::MouseWheel: {
        // The wheel message carries screen coordinates, unlike the other mouse messages, so they
        // are converted before the zoom uses them as a client pixel.
        const platform::Point client = platform::ScreenToClient(hwnd, platform::ParamPoint(lparam));
        window->ZoomAtPixel(platform::WheelDelta(wparam), client.x, client.y);
        return 0;
    }
    case Message::MouseLeave:
        window->ShowBackBuffer();
        FireHostEvent<HostEvent::MouseLeave>(static_cast<void*>(window));
        return 0;
    case Message::LButtonDown:
    case Message::LButtonUp:
    case Message::LButtonDoubleClick:
    case Message::RButtonDown:
    case Message::RButtonUp:
    case Message::MButtonDown:
    case Message::MButtonUp:
        OnButtonMessage(*window, kind, platform::ParamX(lparam), platform::ParamY(lparam), int(wparam & 0xFFFF));
        return 0;
    case Message::KeyDown:
        window->OnKeyDown(uint32_t(wparam), int(lparam));
        return 0;
    case Message::KeyUp:
        window->OnKeyUp(uint32_t(wparam));
        return 0;
    case Message::Char:
        window->OnChar(char16_t(wparam));
        return 0;
    case Message::HScroll:
        window->OnHScroll(int(wparam & 0xFFFF), int(wparam >> 16));
        return 0;
    case Message::VScroll:
        window->OnVScroll(int(wparam & 0xFFFF), int(wparam >> 16));
        return 0;
    case Message::Command:
        // Ids from 32101 to 32199 are the window's own menu entries; 32100 or 32200 would go to
        // ExecCommand as a command id.
        if (const int id = platform::CommandId(wparam); id >= 32101 && id <= 32199)
            return window->OnContextCommand(id);
        return window->ExecCommand(platform::CommandId(wparam), 0);
    default:
        return platform::DefaultWindowProc(hwnd, kind, wparam, lparam);
    }
}

void RegisterWindowClasses()
{
    // The class is shared by all drawing windows, so only the first one registers it. Without the
    // DoubleClicks style no double-click message would come.
    if (platform::IsWindowClassRegistered(kClassName))
        return;
    using namespace platform::class_style;
    platform::RegisterWindowClass({kClassName, &Procedure, HRedraw | VRedraw | DoubleClicks});
}

// The tab bar flag has no style bit here: the constructor acts on it after the window exists.
uint32_t StyleOf(int flags)
{
    using namespace platform::style;
    uint32_t value = Child | Visible;
    if (flags & KxWindow::kHorizontalScroll)
        value |= HScroll;
    if (flags & KxWindow::kVerticalScroll)
        value |= VScroll;
    if (flags & KxWindow::kThinBorder)
        value |= Border;
    return value;
}

uint32_t ExStyleOf(int flags)
{
    uint32_t value = 0;
    if (flags & KxWindow::kSunkenEdge)
        value |= platform::ex_style::ClientEdge;
    if (flags & KxWindow::kStaticEdge)
        value |= platform::ex_style::StaticEdge;
    return value;
}

// The engine's name, its version, the build date and the module's path in the format.
std::u16string VersionText(std::u16string_view format)
{
    Dl_info info{};
    // The address of this function leads to the file of the module that contains it, which may be
    // a shared library rather than the host program. If the lookup gives no name, the path is
    // empty.
    dladdr(reinterpret_cast<void*>(&VersionText), &info);
    const std::u16string path = platform::Utf8ToUtf16(info.dli_fname ? info.dli_fname : "");
    const std::u16string date = platform::Utf8ToUtf16(__DATE__);
    return FormatPrintf(format, {GetAppNames().appName, u"1.0", date, path});
}

} // namespace window_detail

KxWindow* WindowOf(platform::Window* hwnd)
{
    // The class is tested before the user data is read, because another class may keep something
    // else there and the cast would make a false window pointer of it.
    if (!platform::IsWindow(hwnd) || platform::GetClassName(hwnd) != window_detail::kClassName)
        return nullptr;
    return reinterpret_cast<KxWindow*>(platform::GetUserData(hwnd));
}

KxWindow::KxWindow(platform::Window* parent, int x, int y, int width, int height, int flags)
{
    using namespace window_detail;
    // Live before the host hears AddCommand, where it adds its commands to this window.
    AddLiveObject(this, LiveObjectKind::Window);
    RegisterWindowClasses();
    platform::WindowSpec spec;
    spec.className = kClassName;
    spec.style = StyleOf(flags);
    spec.exStyle = ExStyleOf(flags);
    spec.x = x;
    spec.y = y;
    spec.width = width;
    spec.height = height;
    spec.parent = parent;
    hwnd_ = platform::CreateWindow(spec);
    if (hwnd_) {
        // From here on the procedure finds this object. What the system sent during creation has
        // gone to the default handling, so the client size is read by hand below.
        platform::SetUserData(hwnd_, reinterpret_cast<uintptr_t>(this));
        const platform::Rect client = platform::GetClientRect(hwnd_);
        width_ = client.Width();
        height_ = client.Height();
    }
    // Made even when the system window could not be created, with the sizes still 0, so the back
    // buffer is never null afterwards.
    FitBuffers();
    SetText(std::nullopt);
    selectMode = CurrentOptions().autoSelect ? 1 : 0;
    oneStep_ = std::make_unique<KxCmd1Step>(this);
    // The built-in commands come before the host's event, so a host command with a name or id
    // already taken is the one AddCommand refuses.
    CreateBuiltInCommands(*this);
    pointRequest_ = std::make_unique<KxCmd_USERPOINT>(*this);
    if (HostEvents().slots[size_t(HostEvent::AddCommand)])
        FireHostEvent<HostEvent::AddCommand>(static_cast<void*>(this));
    if ((flags & kTabBar) && hwnd_)
        CreateTabBar(parent, x, y, width, height);
}

KxWindow::~KxWindow()
{
    // First of all, so that a check for live objects no longer finds this window while its parts
    // are taken down.
    RemoveLiveObject(this);
    DestroyTabBar();
    oneStep_.reset();
    pointRequest_.reset();
    view_ = nullptr;
    if (platform::IsWindow(hwnd_)) {
        // Destroying the window sends it further messages; with the pointer cleared they no longer
        // reach this half-destroyed object.
        platform::SetUserData(hwnd_, 0);
        platform::DestroyWindow(hwnd_);
    }
    commands_.Clear();
}

void KxWindow::Resize(int x, int y, int width, int height)
{
    if (!platform::IsWindow(hwnd_))
        return;
    if (tabBar_)
        PlaceInFrames(x, y, width, height);
    else
        platform::MoveWindow(hwnd_, x, y, width, height);
    // Read back rather than taken from the arguments: borders, scroll bars and, with a tab bar,
    // the frames take their share of the rectangle.
    const platform::Rect client = platform::GetClientRect(hwnd_);
    width_ = client.Width();
    height_ = client.Height();
    FitBuffers();
    // The view's state converts between pixels and world points, so it must know the new size
    // before the scroll bars and the redraw use it.
    if (view_)
        view_->State().SetPixelSize(width_, height_);
    UpdateScrollBars();
    Redraw();
}

void KxWindow::FitBuffers()
{
    // The screen and a margin, so that resizing seldom makes them again; a larger client its own size.
    const platform::Size screen = platform::GetScreenSize();
    // On a screen of 1920 by 1080 the buffers are 2220 by 1080. A client 2500 wide makes them 2500
    // wide, and they stay so when the window shrinks again.
    const int width = std::max(screen.width + window_detail::kBufferExtraWidth, width_);
    const int height = std::max(screen.height, height_);
    if (backBuffer_ && backBuffer_->Width() >= width && backBuffer_->Height() >= height)
        return;
    // New bitmaps do not hold the old picture, so the view has to be painted again before the back
    // buffer is shown.
    backBuffer_ = platform::Bitmap::CreateCompatible(width, height);
    overlayBuffer_ = platform::Bitmap::CreateCompatible(width, height);
}

void KxWindow::Redraw()
{
    if (view_)
        view_->State().UpdateTransform();
    // Only asks for a paint, without erasing: OnPaint covers the whole client area from the back
    // buffer, and erasing first would flicker.
    if (platform::IsWindow(hwnd_))
        platform::InvalidateRect(hwnd_, nullptr, false);
}

void KxWindow::ShowBackBuffer()
{
    if (!platform::IsWindow(hwnd_) || width_ <= 0 || height_ <= 0)
        return;
    // Only the client's part is copied, as the buffer is usually larger.
    platform::GetWindowCanvas(hwnd_)->Blit({0, 0}, *backBuffer_, {0, 0, width_, height_});
}

// A null view leaves the window empty, showing its text; the drawing's active view is then not
// touched and the host not told.
void KxWindow::SelectView(KxDbView* view, bool notify)
{
    // Done while view_ is still the old view, since that is the one which may show the block being
    // edited.
    if (view)
        PutEditedBlockBack();
    view_ = view;
    if (view) {
        view->State().SetPixelSize(width_, height_);
        // An attached property window shows the drawing's current view: the one shown here, also
        // when the focus is elsewhere (in that property window, on the tab bar).
        if (hasFocus || propWindow_)
            view->Drawing()->SetActiveView(view);
        // The strip is refilled only when it shows another view. When a tab was clicked it already
        // shows this one, and a refill would remove the tabs while the click is still being
        // handled.
        if (notify && tabBar_ && tabBar_->Shown() != view) {
            tabBar_->SetDrawing(view->Drawing());
            tabBar_->SelectByUser(view);
        }
        if (notify)
            FireHostEvent<HostEvent::SelectView>(static_cast<void*>(this), static_cast<void*>(view));
    }
    // Attached again, so the command window takes the history and prompt of the new view. If it
    // has been destroyed meanwhile, CmdWindow gives null and the old pointer is dropped.
    SetCmdWindow(CmdWindow());
    UpdatePropWindow(view != nullptr);
    UpdateScrollBars();
    Redraw();
}

bool KxWindow::NextView()
{
    // Stepping is refused while a block is edited, because SelectView would end the editing.
    return !EditsBlock() && StepView(true);
}

bool KxWindow::PrevView()
{
    return !EditsBlock() && StepView(false);
}

bool KxWindow::StepView(bool forward)
{
    if (!view_)
        return false;
    auto step = [forward](KxDbView* view) { return static_cast<KxDbView*>(forward ? view->Next() : view->Prev()); };
    // Passes over temporary views, among them the layouts deleted from the tab strip, and model
    // views. When no other is left, the shown view stays.
    for (KxDbView* view = step(view_); view; view = step(view))
        if (!view->IsTemporary() && !view->IsModelView()) {
            SelectView(view, true);
            return true;
        }
    return false;
}

KxDbDrawing* KxWindow::GetDrawing() const
{
    return view_ ? view_->Drawing() : nullptr;
}

KxDbBlock* KxWindow::GetBlock() const
{
    return view_ ? view_->Block() : nullptr;
}

KxCmdWindow* KxWindow::CmdWindow() const
{
    // The pointer may outlast the command window, so it is looked up among the live objects at
    // each use and not followed before that.
    return IsLiveObject(cmdWindow_, LiveObjectKind::CommandWindow) ? cmdWindow_ : nullptr;
}

void KxWindow::SetCmdWindow(KxCmdWindow* window)
{
    cmdWindow_ = window;
    if (window)
        window->SetKeysWindow(Hwnd());
    // The keys window is set even without a view, but the history and the prompt belong to the
    // view, so they wait until SelectView comes back here.
    if (!window || !view_)
        return;
    window->SetHistory(view_->commandHistory);
    if (running_)
        window->SetPrompt(view_->lastPrompt);
    else
        window->SetPrompt(std::nullopt);
}

KxPropWindowLink* KxWindow::PropWindow() const
{
    return LivePropWindow(propWindow_);
}

void KxWindow::SetPropWindow(KxPropWindowLink* window)
{
    // Stored before the check; PropWindow checks again at each use, so a window destroyed later is
    // not called.
    propWindow_ = window;
    if (!LivePropWindow(window))
        return;
    window->SetDrawingWindow(this);
    window->Update(view_ != nullptr);
}

void KxWindow::UpdatePropWindow(bool rebuild)
{
    if (KxPropWindowLink* window = PropWindow())
        window->Update(rebuild);
}

void KxWindow::SetText(std::optional<std::u16string_view> text)
{
    // The semicolons are line breaks to PaintEmpty, so the default text takes three lines, or more
    // if the path itself holds a semicolon.
    text_ = text ? std::u16string(*text) : window_detail::VersionText(u"%s version %s;Compiled at %s;Path: %s");
}

void KxWindow::ShowAbout()
{
    platform::MessageBoxRequest request;
    request.owner = hwnd_;
    request.text = window_detail::VersionText(GetLangText(u"ABOUT_VERSION"));
    request.caption = GetAppNames().appName;
    request.icon = platform::MessageIcon::Information;
    platform::ShowMessageBox(request);
    // The box is modal, so this runs after it has closed: the drawing is painted again and the
    // keyboard returns to it.
    Redraw();
    platform::SetFocus(hwnd_);
}

void KxWindow::ZoomRect(double left, double bottom, double right, double top)
{
    if (!view_)
        return;
    // Saved before the zoom, or the history would hold the new window instead of the one to go
    // back to. The other view changes below keep the same order.
    view_->State().PushZoomHistory(0);
    view_->State().ZoomRect(left, bottom, right, top);
    UpdateScrollBars();
    Redraw();
}

void KxWindow::ZoomScale(double factor)
{
    if (!view_)
        return;
    view_->State().PushZoomHistory(0);
    view_->State().ZoomScale(factor, false, 0, 0);
    UpdateScrollBars();
    Redraw();
}

void KxWindow::Pan(double dx, double dy)
{
    if (!view_)
        return;
    view_->State().PushZoomHistory(0);
    view_->State().Pan(dx, dy);
    UpdateScrollBars();
    Redraw();
}

void KxWindow::ZoomExtents()
{
    if (!view_)
        return;
    view_->State().PushZoomHistory(0);
    view_->State().ZoomExtents(false);
    UpdateScrollBars();
    Redraw();
}

void KxWindow::ZoomAtPixel(int delta, int px, int py)
{
    if (!view_)
        return;
    constexpr int kWheelToken = 1;
    platform::SetCursor(EngineCursor(kZoomCursor));
    KxViewState& state = view_->State();
    state.PushZoomHistory(kWheelToken);
    // Taken with the transform from before the zoom, so it is the world point that lay under the
    // pointer. A delta of 0 zooms out like a negative one.
    const CGePoint at = state.PixelToWorld(px, py);
    if (delta > 0)
        state.ZoomIn(true, at.x, at.y);
    else
        state.ZoomOut(true, at.x, at.y);
    UpdateScrollBars();
    Redraw();
}

void KxWindow::MoveCursorTo(int px, int py)
{
    if (!view_)
        return;
    const KxViewState& state = view_->State();
    cursor_ = state.PixelToWorld(px, py);
    // With the view's snap on, the cursor is moved to the grid and may lie off the pixel's own
    // world point.
    if (state.snapOn)
        state.SnapToGrid(cursor_);
}

// Setting A and then B leaves B as the base and A as the previous one; a further C drops A. Null
// forgets both. The points live in the view's state, so each view has its own base.
void KxWindow::SetRubberBase(const CGePoint* point)
{
    if (!view_)
        return;
    KxViewState& state = view_->State();
    if (!point) {
        state.hasBasePoint = false;
        state.hasPreviousBase = false;
        return;
    }
    if (state.hasBasePoint) {
        state.previousBasePoint = state.basePoint;
        state.hasPreviousBase = true;
    }
    state.basePoint = *point;
    state.hasBasePoint = true;
}

bool KxWindow::HasRubberBase() const
{
    return view_ && view_->State().hasBasePoint;
}

bool KxWindow::GetRubberBase(CGePoint& out) const
{
    // Without a base the result is false and the point is reset, so the caller's old value does
    // not survive.
    out = HasRubberBase() ? view_->State().basePoint : CGePoint();
    return HasRubberBase();
}

double KxWindow::GetRubberDistance() const
{
    CGePoint base;
    return GetRubberBase(base) ? base.DistanceTo(cursor_) : 0;
}

CGeRect KxWindow::GetPickRect() const
{
    CGeRect rect;
    if (view_) {
        // PICKBOX is half the side, in pixels. With 5 pixels at 0.2 units each, half is 1, and a
        // cursor at (10, 20) gives the square from (9, 19) to (11, 21). It stays the same size on
        // the screen at any zoom.
        const double half = CurrentOptions().pickBox * view_->State().unitsPerPixel;
        rect.Set(cursor_.x - half, cursor_.y - half, cursor_.x + half, cursor_.y + half);
    }
    return rect;
}

double KxWindow::GetPickTolerance() const
{
    return view_ ? view_->State().GetPickTolerance() : 0;
}

void KxWindow::SetPrompt(std::u16string_view text)
{
    // Longer text is cut at 60 characters, so with the two blanks the prompt holds at most 62; an
    // empty text leaves the blanks alone.
    prompt_ = u" " + std::u16string(text.substr(0, kMaxPrompt)) + u" ";
}

// ---- Painting ----

void KxWindow::OnSetFocus()
{
    hasFocus = true;
    // While a command runs, the selection mode is left to it.
    if (!running_)
        selectMode = CurrentOptions().autoSelect ? 1 : 0;
    if (!view_)
        return;
    // The pixel size is kept in the view's state rather than in the window, so it is set again in
    // case the view was last sized for another window.
    view_->State().SetPixelSize(width_, height_);
    // The window the user turns to shows the drawing's current view; the host hears of the change.
    if (KxDbDrawing* drawing = view_->Drawing())
        drawing->SetActiveView(view_);
}

void KxWindow::OnPaint()
{
    // Opened before the size test, so that the paint request of an empty window is answered too.
    platform::PaintSession paint(hwnd_);
    if (width_ <= 0 || height_ <= 0)
        return;
    platform::Canvas back(platform::CanvasKind::Memory, backBuffer_);
    if (view_) {
        KxPaintArgs args;
        args.Set(&back, this, view_, hwnd_, nullptr);
        // Newer input may abandon the paint: the window is painted again once it has been handled.
        if (Paint(view_->State(), args))
            DrawPaintOverlays(back);
        else
            platform::InvalidateRect(hwnd_, nullptr, false);
    } else {
        PaintEmpty(back);
    }
    // An abandoned paint is copied as well, as far as it got; the invalidation above brings the
    // complete picture later.
    paint.Canvas().Blit({0, 0}, *backBuffer_, {0, 0, width_, height_});
    if (tabBar_)
        platform::InvalidateRect(tabBar_->Hwnd(), nullptr, false);
    // The copy has just wiped the overlays, so they are drawn again, but only once a mouse move
    // has given the cursor a place.
    if (cursorSeen_)
        DrawOverlays();
}

void KxWindow::PaintEmpty(platform::Canvas& dc) const
{
    using namespace window_detail;
    dc.SelectPen({platform::PenStyle::Solid, 1, platform::Rgb(0, 0, 0)});
    dc.SelectBrush(platform::Brush::SolidColor(platform::Rgb(255, 240, 216)));
    dc.Rectangle({0, 0, width_, height_});
    std::vector<std::u16string_view> lines;
    for (size_t from = 0;;) {
        const size_t end = text_.find(u';', from);
        // At the last piece end is npos, and substr cuts the overlong count to what is left. An
        // empty text still gives one empty line.
        lines.push_back(std::u16string_view(text_).substr(from, end - from));
        if (end == std::u16string::npos)
            break;
        from = end + 1;
    }
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SetTextColor(platform::Rgb(0, 0, 0));
    // Centres the lines as a group. With a height of 600 and three lines it starts at 300 + (18 -
    // 54) / 2 = 282, and the lines follow at 282, 300 and 318; a single line sits at 300.
    int baseline = height_ / 2 + (kEmptyLineHeight - kEmptyLineHeight * int(lines.size())) / 2;
    for (std::u16string_view line : lines) {
        const int width = dc.TextExtent(line).width;
        // The ascent is taken off because the text is placed by its top, while the lines are
        // counted by their baselines.
        dc.TextOut({(width_ - width) / 2, baseline - dc.GetTextMetrics().ascent}, line);
        baseline += kEmptyLineHeight;
    }
}

} // namespace kx
