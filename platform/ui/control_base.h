#pragma once
// What the standard controls share inside the window system: their state object behind the window,
// one procedure shape, and the notifications to the parent.
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_state.h"

#include <optional>

namespace platform::ui_detail {

class Control : public ControlData {
public:
    explicit Control(Window* window) : window_(window) {}
    // Answers the message, or none for the default handling.
    virtual std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) = 0;
    Window* WindowHandle() const { return window_; }

protected:
    Window* Self() const { return window_; }
    int Id() const { return GetControlId(window_); }
    Window* Parent() const { return GetParent(window_) ? GetParent(window_) : GetOwner(window_); }
    std::uint32_t Style() const { return GetStyle(window_); }
    std::intptr_t NotifyCommand(std::uint32_t code) const
    {
        return SendMessage(Parent(), Message::Command, PackCommand(Id(), code),
                           reinterpret_cast<std::intptr_t>(window_));
    }
    std::intptr_t NotifyParent(NotifyHeader& header) const
    {
        header.from = window_;
        header.id = Id();
        return SendMessage(Parent(), Message::Notify, static_cast<std::uintptr_t>(Id()),
                           reinterpret_cast<std::intptr_t>(&header));
    }
    void Redraw() const { InvalidateRect(window_, nullptr, true); }

private:
    Window* window_;
};

template <class T>
T* ControlOf(Window* window)
{
    WindowObject* w = FindWindow(window);
    return w ? dynamic_cast<T*>(w->control.get()) : nullptr;
}

// The window procedure of control class T: builds T at Create and hands it every message.
template <class T>
std::intptr_t ControlProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return 0;
    if (kind == Message::Create)
        w->control = std::make_unique<T>(window);
    // Keep the control alive while it handles a message that may destroy its window.
    Control* control = dynamic_cast<Control*>(w->control.get());
    if (control)
        if (auto answer = control->Handle(kind, wparam, lparam))
            return *answer;
    return DefaultWindowProc(window, kind, wparam, lparam);
}

} // namespace platform::ui_detail
