#pragma once
// Host events: one process-wide callback slot per event, set by the host, fired synchronously by the
// engine. An events switch silences most of them at once (loaders and drag previews turn it off), and
// one return cell carries the host's answer back for the events whose outcome the engine honours: the
// engine clears the cell just before such an event and reads it just after, and a non-zero answer
// makes it skip, refuse or end its own action (a non-zero answer to a file progress step stops the
// reading of a drawing, which then leaves the drawing as it was).
//
// Callers fire an event with FireHostEvent<HostEvent::EntErase>(entity); the table below gives each
// event's callback arguments and its rules. Handles are pointer-sized; texts are zero-terminated UTF-16.
#include "foundation/engine_context.h"
#include "foundation/vy_object.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kx {

enum class EventFiring {
    Switched,   // only while the events switch is on
    Unswitched, // whenever a callback is registered
    Never,      // the slot is only stored
};

enum class EventAnswer {
    None,      // the return cell is left alone
    ClearOnly, // the cell is cleared before the event, its answer ignored
    Read,      // the cell is cleared before the event and its answer returned
    // As Read, then the cell holds again what it held before: the event fires inside the handlers of
    // other events (a regeneration a command or a click causes), whose answers stay as they set them.
    ReadNested,
};

struct EventRule {
    EventFiring firing;
    EventAnswer answer;
};

// Slot order. Mouse arguments: buttons is a bit set (1 left, 2 right, 4 middle), keys too (1 Shift,
// 2 Ctrl), button is 1 left or 2 the context button; px, py are client pixels, x, y drawing units.
#define KX_HOST_EVENTS(X)                                                                                              \
    X(MouseMove, Switched, None, void* window, int buttons, int keys, int px, int py, double x, double y)              \
    X(MouseDown, Switched, Read, void* window, int button, int keys, int px, int py, double x, double y)               \
    X(MouseUp, Switched, ClearOnly, void* window, int button, int keys, int px, int py, double x, double y)            \
    X(MouseDblClk, Switched, ClearOnly, void* window, int buttons, int keys, int px, int py, double x, double y)       \
    X(MouseSnap, Switched, Read, void* window, double aperture, double* x, double* y)                                  \
    X(MouseLeave, Switched, None, void* window)                                                                        \
    X(MouseWheel, Never, None)                                                                                         \
    X(KeyDown, Switched, Read, void* window, int virtualKey, int keyData, int control, int shift)                      \
    X(Paint, Switched, None, void* window, void* view, int phase, void* deviceContext, int left, int top, int right,   \
      int bottom)                                                                                                      \
    X(Zoom, Switched, None, void* window, double xMin, double yMin, double xMax, double yMax, double unitsPerPixel)    \
    X(SelectView, Switched, None, void* window, void* view)                                                            \
    X(GetPoint, Unswitched, None, void* window, void* view, int request, double x, double y)                           \
    X(AddCommand, Unswitched, None, void* window)                                                                      \
    X(CmdStart, Unswitched, Read, void* command, int argument)                                                         \
    X(CmdFinish, Unswitched, None, void* command)                                                                      \
    X(CmdString, Unswitched, Read, void* command, const char16_t* text)                                                \
    X(CmdMouseDown, Unswitched, Read, void* command, int button, int keys, int px, int py, double x, double y)         \
    X(CmdMouseUp, Unswitched, Read, void* command, int button, int keys, int px, int py, double x, double y)           \
    X(CmdMouseMove, Unswitched, None, void* command, void* deviceContext, int keys, int px, int py, double x,          \
      double y)                                                                                                        \
    X(AddEntity, Switched, None, void* drawing, void* block, void* entity)                                             \
    X(Regen, Unswitched, ReadNested, void* drawing, void* view, int percent)                                           \
    X(FioProgress, Unswitched, Read, void* drawing, int stage, int value, const char16_t* path)                        \
    X(Selection, Switched, None, void* drawing, void* block, int mode, int changed, void* entity, int count)           \
    X(PropChanged, Switched, None, void* object, int number, void* second)                                             \
    X(GripSelect, Switched, None, void* entity, int grip, double x, double y)                                          \
    X(GripMove, Switched, Read, void* entity, int grip, double* x, double* y, double* angle, int preview)              \
    X(EntErase, Switched, Read, void* entity)                                                                          \
    X(EntMove, Switched, None, void* entity, double dx, double dy, int preview)                                        \
    X(EntRotate, Switched, None, void* entity, double x, double y, double angle, int preview)                          \
    X(EntScale, Switched, None, void* entity, double x, double y, double factor, int preview)                          \
    X(EntMirror, Switched, None, void* entity, double x1, double y1, double x2, double y2, int preview)                \
    X(EntProp, Switched, None, void* entity, int property)                                                             \
    X(Help, Switched, None, void* handle, int topic)                                                                   \
    X(AddStr, Switched, ClearOnly)                                                                                     \
    X(FontReplace, Never, None)

enum class HostEvent {
#define KX_HOST_EVENT_NAME(name, ...) name,
    KX_HOST_EVENTS(KX_HOST_EVENT_NAME)
#undef KX_HOST_EVENT_NAME
        Count
};

template <HostEvent E>
struct HostEventTraits;

#define KX_HOST_EVENT_TRAITS(name, firing, answer, ...)                                                                \
    template <>                                                                                                        \
    struct HostEventTraits<HostEvent::name> {                                                                          \
        using Callback = void (*)(__VA_ARGS__);                                                                        \
        static constexpr EventRule rule{EventFiring::firing, EventAnswer::answer};                                     \
    };
KX_HOST_EVENTS(KX_HOST_EVENT_TRAITS)
#undef KX_HOST_EVENT_TRAITS

template <HostEvent E>
using HostEventCallback = typename HostEventTraits<E>::Callback;

struct HostEventState {
    using AnySlot = void (*)();
    std::array<AnySlot, size_t(HostEvent::Count)> slots{}; // each holds its event's callback type
    bool enabled = true;                                   // the events switch
    int32_t returnCode = 0;                                // the host's answer
    bool gripRebuild = true; // off while a grip callback runs: a view regeneration then keeps the grips
};

inline HostEventState& HostEvents()
{
    return EngineArea<HostEventState>();
}

// Stores the callback in its event's slot (null empties it) and returns it.
template <HostEvent E>
HostEventCallback<E> RegisterHostEvent(HostEventCallback<E> callback)
{
    HostEvents().slots[size_t(E)] = reinterpret_cast<HostEventState::AnySlot>(callback);
    return callback;
}

void SetEventsEnabled(bool on);
bool EventsEnabled();
// The host's answer from inside a callback; returns the value.
int32_t SetEventReturnCode(int32_t value);
bool GripRebuildEnabled();

// Turns the events switch off for a scope (loaders, drag previews) and restores it afterwards.
class ScopedEventsOff {
public:
    ScopedEventsOff();
    ~ScopedEventsOff();
    ScopedEventsOff(const ScopedEventsOff&) = delete;
    ScopedEventsOff& operator=(const ScopedEventsOff&) = delete;
    bool WasOn() const { return wasOn_; }

private:
    bool wasOn_;
};

// An engine object named in a callback. It enters the live set of handles only when a host callback
// receives it: objects no host hears of stay out of it.
struct HostObject {
    CVyObject* object;
};

namespace host_events_detail {

template <class T>
T Deliver(T value)
{
    return value;
}

inline void* Deliver(HostObject named)
{
    return HandOut(named.object);
}

template <HostEvent E, class... Args>
int32_t Fire(EventRule rule, bool switchOn, Args... args)
{
    static_assert(HostEventTraits<E>::rule.firing != EventFiring::Never, "this event is never fired");
    HostEventState& state = HostEvents();
    auto callback = reinterpret_cast<HostEventCallback<E>>(state.slots[size_t(E)]);
    const int32_t outer = state.returnCode;
    if (rule.answer != EventAnswer::None)
        state.returnCode = 0;
    if (!callback || (rule.firing == EventFiring::Switched && !switchOn)) {
        if (rule.answer == EventAnswer::ReadNested)
            state.returnCode = outer;
        return 0;
    }
    if constexpr (E == HostEvent::GripSelect || E == HostEvent::GripMove) {
        const bool gripRebuild = state.gripRebuild;
        state.gripRebuild = false;
        callback(Deliver(args)...);
        state.gripRebuild = gripRebuild;
    } else {
        callback(Deliver(args)...);
    }
    const int32_t answer = state.returnCode;
    if (rule.answer == EventAnswer::ReadNested)
        state.returnCode = outer;
    return rule.answer == EventAnswer::Read || rule.answer == EventAnswer::ReadNested ? answer : 0;
}

} // namespace host_events_detail

// Fires the event by its rules; returns the host's answer for the events that have one, else 0.
template <HostEvent E, class... Args>
int32_t FireHostEvent(Args... args)
{
    // The switch read in place: entities fire on every change, a million times in an import.
    return host_events_detail::Fire<E>(HostEventTraits<E>::rule, HostEvents().enabled, args...);
}

// A drag preview runs with the switch off (so that the setters it calls fire nothing) and fires its
// preview events (flag 1) as if the switch still had the value it saved.
template <HostEvent E, class... Args>
int32_t FirePreviewEvent(bool savedSwitch, Args... args)
{
    return host_events_detail::Fire<E>(HostEventTraits<E>::rule, savedSwitch, args...);
}

// A built-in command reports its left clicks as CmdMouseDown under the switch, without an answer.
inline void FireBuiltInCmdMouseDown(HostObject command, int button, int keys, int px, int py, double x, double y)
{
    host_events_detail::Fire<HostEvent::CmdMouseDown>({EventFiring::Switched, EventAnswer::None}, EventsEnabled(),
                                                      command, button, keys, px, py, x, y);
}

} // namespace kx
