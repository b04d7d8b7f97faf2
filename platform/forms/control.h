#pragma once
// The class library's visual components: our stand-in for its controls, panels, splitters, forms and
// the alignment that lays them out. A Control wraps one window of the window system; a container
// (Panel, Form) lays its aligned children out whenever it is resized, and hands the notifications
// its child windows send (Command, Notify) back to the Control that wraps each child; the DrawItem of
// an owner-drawn child goes to the container itself.
//
// Controls are owned by whoever made them (a form holds its parts as members). The windows follow
// the window system's parent/child tree: destroying a parent destroys its children's windows, and a
// Control whose window is gone answers as an empty, hidden control.
#include "platform/ui/message.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::forms {

// Where a control sits in its parent: against one edge, filling what the others leave, or where its
// bounds say (None).
enum class Align { None, Top, Bottom, Left, Right, Client };

// The window procedure of panels and forms: lays out on Size, hands notifications on, closes forms.
std::intptr_t ContainerProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam);

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Window* Handle() const { return window_; }
    const std::u16string& Name() const { return name_; }
    // The control whose window holds this one; none for a form or a parent without a Control.
    Control* Parent() const;
    // Moves the control into another container; both lay their children out again.
    void SetParent(Control& parent);
    // The child controls, in z-order (bottom first).
    std::vector<Control*> Controls() const;
    // The Control wrapping a window, none for a window made elsewhere.
    static Control* FromHandle(Window* window);

    Align GetAlign() const { return align_; }
    void SetAlign(Align align);
    void SetBounds(int left, int top, int width, int height);
    Rect Bounds() const; // in the parent's client coordinates
    int Left() const { return Bounds().left; }
    int Top() const { return Bounds().top; }
    int Width() const { return Bounds().Width(); }
    int Height() const { return Bounds().Height(); }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    int ClientWidth() const;
    int ClientHeight() const;

    void Show(bool show);
    bool Visible() const;
    void SetCaption(std::u16string_view caption);
    std::u16string Caption() const;
    void Repaint();
    // The text a tooltip shows while the pointer rests on the control (empty: none).
    void SetHint(std::u16string_view hint);
    const std::u16string& Hint() const { return hint_; }
    // The tooltip that shows it; none before a hint is set.
    Window* HintWindow() const { return hintTip_; }

    // Lays the aligned children out in the client area: Top ones from the top edge down (by their
    // top, then z-order), then Bottom ones up from the bottom edge (lowest first), Left, Right, and
    // Client ones over what remains. Hidden children take no room.
    void Realign();

protected:
    Control(std::u16string_view name, std::u16string_view className, std::uint32_t style, Window* parent,
            std::u16string_view text = {});
    // A notification the control's window sent its parent, or one that a plain child window or a
    // menu sent this container: a Command (wparam: id and code) or a Notify (lparam: NotifyHeader*).
    virtual void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam);
    // The parent's resizing changed this control's size (containers lay themselves out).
    virtual void Resized() {}

private:
    friend std::intptr_t ContainerProc(Window*, std::uint32_t, std::uintptr_t, std::intptr_t);
    Window* window_ = nullptr;
    std::u16string name_;
    Align align_ = Align::None;
    std::u16string hint_;
    Window* hintTip_ = nullptr;
};

// Window classes of the containers (registered on first use).
inline constexpr char16_t kPanelClass[] = u"FormsPanel";
inline constexpr char16_t kFormClass[] = u"FormsForm";

// A plain container: a panel of the button-face colour, with an optional caption that nobody draws
// (captions name panels for the hosts that show them, as a navigation bar does).
class Panel : public Control {
public:
    Panel(std::u16string_view name, Window* parent, std::u16string_view caption = {});
    // Height (or width, for a panel aligned Left or Right) just enough for its visible children, the
    // size of a dock that holds tool bars.
    void FitToChildren();

    // Runs after the panel laid its children out at a new size.
    std::function<void()> OnResize;
    // A right click on the panel, or on a bare spot of a panel inside it (a screen point).
    std::function<void(Point screen)> OnContextMenu;

protected:
    Panel(std::u16string_view name, std::u16string_view className, std::uint32_t style, Window* parent,
          std::u16string_view caption);
};

// A thin bar between two aligned controls.
class Splitter : public Panel {
public:
    Splitter(std::u16string_view name, Window* parent, Align align);
    static constexpr int kThickness = 3;
};

// A top-level window with a caption. Closing runs OnClose, which may refuse; then the window goes.
// The main form ends the application's loop when it goes.
class Form : public Panel {
public:
    Form(std::u16string_view name, std::u16string_view caption, int clientWidth, int clientHeight,
         Window* owner = nullptr);
    ~Form() override;
    void SetClientSize(int width, int height);
    // Fills the screen (a maximized window).
    void Maximize();
    void SetMainForm(bool isMain);
    bool IsMainForm() const { return mainForm_; }
    // Answer false to keep the form open.
    std::function<bool()> OnClose;
    // The form becomes the window the user works in, or stops being it.
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;
    // Keys the form sees before its controls (shortcuts); answer true when used.
    std::function<bool(std::uint32_t virtualKey, std::uint32_t modifiers)> OnShortcut;
    // Asks the form to close, as the close box does.
    void Close();

private:
    // A form shown without a place of its own (still at the screen's corner) opens centred over the
    // main form, or the screen.
    void PlaceOnFirstShow();

    friend std::intptr_t ContainerProc(Window*, std::uint32_t, std::uintptr_t, std::intptr_t);
    bool mainForm_ = false;
    std::uintptr_t keyboardHook_ = 0;
};

// The window of the main form, the frontmost one when several are alive; none without one.
Window* MainFormWindow();

// A progress bar (the class library's gauge).
class ProgressBar : public Control {
public:
    ProgressBar(std::u16string_view name, Window* parent);
    void SetRange(int minimum, int maximum);
    void SetMin(int minimum);
    void SetMax(int maximum);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetPosition(int position);
    int Position() const;

private:
    int min_ = 0, max_ = 100;
};

} // namespace platform::forms
