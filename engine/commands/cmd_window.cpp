/*
 * Shows the command dialogue as a frame with two children: an edit control for the history and a
 * plain window for the command line. The object is stored in the frame's user data, through which
 * the window procedures reach it for layout, painting and clicks. Setting the prompt or the typed
 * text only stores it and invalidates the frame; the frame's paint message then draws the line.
 * Clicks on the line hand the keyboard focus to the attached drawing window.
 */
#include "commands/cmd_window.h"
#include "foundation/live_objects.h"

#include "foundation/lang_tables.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

namespace kx {

namespace cmd_window_detail {

constexpr char16_t kFrameClass[] = u"WClassCmdFrame";
constexpr char16_t kLineClass[] = u"WClassCmdLine";
constexpr int kLineSpacing = 3;
// A given prompt of 250 characters, the blank and 250 typed ones make 501, so this limit matters
// only for a longer "COMMAND" text, which SetPrompt does not cut.
constexpr size_t kMaxPainted = 511;

KxCmdWindow* CmdWindowOf(platform::Window* frame)
{
    return reinterpret_cast<KxCmdWindow*>(platform::GetUserData(frame));
}

std::intptr_t FrameProcedure(platform::Window* frame, uint32_t kind, uintptr_t wparam, intptr_t lparam)
{
    // There is no object before the constructor stores it or after the destructor clears it;
    // messages arriving then get the default handling alone.
    if (KxCmdWindow* window = CmdWindowOf(frame)) {
        if (kind == platform::Message::Size) {
            const int width = platform::ParamX(lparam);
            const int height = platform::ParamY(lparam);
            if (width != 0 && height > 0)
                window->Layout(width, height);
        } else if (kind == platform::Message::Paint) {
            window->PaintLine();
        }
    }
    return platform::DefaultWindowProc(frame, kind, wparam, lparam);
}

std::intptr_t LineProcedure(platform::Window* line, uint32_t kind, uintptr_t wparam, intptr_t lparam)
{
    // The line keeps no pointer of its own, so the object is found through its parent, the frame.
    if (kind == platform::Message::LButtonDown || kind == platform::Message::RButtonDown)
        if (KxCmdWindow* window = CmdWindowOf(platform::GetParent(line)))
            window->TakeKeys();
    return platform::DefaultWindowProc(line, kind, wparam, lparam);
}

void RegisterClasses()
{
    using namespace platform::class_style;
    // Classes outlive the window that registered them, so a later command window finds them
    // present.
    if (!platform::IsWindowClassRegistered(kFrameClass))
        platform::RegisterWindowClass({kFrameClass, &FrameProcedure, HRedraw | VRedraw});
    if (!platform::IsWindowClassRegistered(kLineClass))
        platform::RegisterWindowClass({kLineClass, &LineProcedure, DoubleClicks, platform::Cursor::Arrow});
}

platform::Window* MakeChild(std::u16string_view className, platform::Window* parent, uint32_t style)
{
    platform::WindowSpec spec;
    spec.className = className;
    spec.style = platform::style::Child | platform::style::Visible | style;
    spec.exStyle = platform::ex_style::StaticEdge;
    spec.parent = parent;
    return platform::CreateWindow(spec);
}

} // namespace cmd_window_detail

KxCmdWindow::KxCmdWindow(platform::Window* parent, int x, int y, int width, int height)
    : font_(platform::Font::DefaultGui())
{
    AddLiveObject(this, LiveObjectKind::CommandWindow);
    using namespace cmd_window_detail;
    RegisterClasses();
    {
        // Layout splits the frame by this height, so it is measured before any window exists. A
        // font 13 high gives a line of 16.
        platform::Canvas measure;
        measure.SelectFont(font_);
        lineHeight_ = measure.GetTextMetrics().height + kLineSpacing;
    }
    platform::WindowSpec spec;
    spec.className = kFrameClass;
    spec.style = platform::style::Child | platform::style::Visible;
    spec.x = x;
    spec.y = y;
    spec.width = width;
    spec.height = height;
    spec.parent = parent;
    frame_ = platform::CreateWindow(spec);
    // The object remains usable without its windows: the methods test the handles before using
    // them.
    if (!frame_)
        return;
    // Size messages sent during creation came before this and were not laid out, which is why
    // Layout is called by hand further down.
    platform::SetUserData(frame_, reinterpret_cast<uintptr_t>(this));
    using namespace platform::edit_style;
    history_ = MakeChild(platform::control_class::Edit, frame_,
                         MultiLine | AutoVScroll | WantReturn | platform::style::VScroll);
    if (history_)
        platform::SetWindowFont(history_, font_);
    line_ = MakeChild(kLineClass, frame_, 0);
    if (!line_)
        return;
    platform::SetWindowFont(line_, font_);
    const platform::Rect client = platform::GetClientRect(frame_);
    if (!client.IsEmpty())
        Layout(client.Width(), client.Height());
    SetPrompt(std::nullopt);
}

KxCmdWindow::~KxCmdWindow()
{
    RemoveLiveObject(this);
    if (platform::IsWindow(frame_)) {
        // Cleared first, so that messages sent while the frame is being destroyed no longer reach
        // this object. The children go with their parent.
        platform::SetUserData(frame_, 0);
        platform::DestroyWindow(frame_);
    }
}

void KxCmdWindow::Layout(int width, int height)
{
    if (history_) {
        // With a height of 100 and a line of 16, the history takes the upper 84 and the line
        // starts at 84.
        platform::MoveWindow(history_, 0, 0, width, height - lineHeight_);
        platform::ScrollEditToEnd(history_);
    }
    if (line_)
        platform::MoveWindow(line_, 0, height - lineHeight_, width, lineHeight_);
    width_ = width;
}

void KxCmdWindow::TakeKeys() const
{
    // The drawing window is not owned here and may have been closed since it was attached.
    if (keysWindow_ && platform::IsWindow(keysWindow_))
        platform::SetFocus(keysWindow_);
}

void KxCmdWindow::SetPrompt(std::optional<std::u16string_view> text)
{
    typed_.clear();
    // No text and empty text differ: the first shows the default prompt, the second an empty one.
    prompt_ = text ? std::u16string(text->substr(0, kMaxText)) : std::u16string(GetLangText(u"COMMAND"));
    Invalidate();
}

void KxCmdWindow::SetTyped(std::u16string_view text)
{
    typed_ = text.substr(0, kMaxText);
    Invalidate();
}

std::u16string KxCmdWindow::GetLine() const
{
    return (prompt_ + u" " + typed_).substr(0, kMaxLine);
}

void KxCmdWindow::SetHistory(std::u16string_view history)
{
    if (!history_)
        return;
    platform::SetWindowText(history_, history);
    // The end of the dialogue fills the box up to its bottom line: scrolled until the last line were
    // the top one, the box would show a finished command's last prompt alone, as if it still asked.
    platform::ScrollEditToEnd(history_);
}

void KxCmdWindow::SetVisible(bool visible)
{
    visible_ = visible;
    if (frame_)
        platform::ShowWindow(frame_, visible);
}

void KxCmdWindow::Invalidate()
{
    // The frame is invalidated, not the line, because the frame's procedure is the one that calls
    // PaintLine. No erasing is asked for, as PaintLine fills the background itself.
    if (visible_ && platform::IsWindow(frame_))
        platform::InvalidateRect(frame_, nullptr, false);
}

void KxCmdWindow::PaintLine()
{
    if (!platform::IsWindow(line_))
        return;
    auto dc = platform::GetWindowCanvas(line_);
    const platform::Rect box{0, 0, width_, lineHeight_};
    dc->FillRect(box, platform::Brush::SolidColor(platform::Rgb(255, 255, 255)));
    dc->SelectFont(font_);
    dc->SetTextColor(platform::Rgb(0, 0, 0));
    dc->SetBackgroundMode(platform::BackgroundMode::Transparent);
    const std::u16string text = (prompt_ + u" " + typed_).substr(0, cmd_window_detail::kMaxPainted);
    // The line is kLineSpacing higher than the font, so the text starts 3 / 2 = 1 below the top.
    dc->TextOut({1, (lineHeight_ - dc->GetTextMetrics().height) / 2}, text);
}

} // namespace kx
