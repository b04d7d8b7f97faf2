#pragma once
// The listeners of a view's engine events: parts of the program register a callback for an event,
// for one window or drawing or for any, and the event routing calls them with the event's arguments.
#include "engine/api/Kadrix.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A listener's callback, called with its event's own arguments and answering an int; stored untyped
// and called through the type of its event.
using ListenerCallback = void (*)();

// Program event numbers: the order in which the handlers are registered.
namespace program_event {
enum : int {
    MouseMove = 1,
    MouseDown,
    MouseUp,
    MouseDblClk,
    MouseSnap,
    MouseLeave,
    MouseWheel,
    KeyDown,
    Paint,
    Zoom,
    SelectView,
    GetPoint,
    AddCommand,
    CmdStart,
    CmdFinish,
    CmdMouseDown,
    CmdMouseUp,
    CmdMouseMove,
    CmdString,
    AddEntity,
    Regen,
    FioProgress,
    Selection,
    PropChanged,
    GripSelect,
    GripMove,
    EntErase,
    EntMove,
    EntRotate,
    EntScale,
    EntMirror,
    EntProp,
    Help,
    AddStr,
    FontReplace,
};
} // namespace program_event

struct ListenerRecord {
    int owner = 0;
    int event = 0;
    ListenerCallback callback = nullptr;
    int flag = 0;
    KxHandle target = nullptr; // none: any window or drawing
};

class ListenerList {
public:
    // 0 when the owner already listens to that event for that target.
    int AddListener(int owner, int event, ListenerCallback callback, KxHandle target);
    // Target none removes the owner's records of that event whatever their targets.
    int RemoveListener(int owner, int event, KxHandle target);
    void RemoveTargetListeners(KxHandle target);
    void ClearListeners();
    // The callbacks of the event's records, in order, whose target is none or the given one (every
    // record of the event when the given target is none).
    std::vector<ListenerCallback> CollectListeners(int event, KxHandle target) const;
    // False when no record is of the event: answered without a walk, as events come once per entity.
    bool MayListen(int event) const { return (heldEvents_ & EventBit(event)) != 0; }
    std::size_t Count() const { return records_.size(); }

    // Told after records were added or removed: the events heard may have changed.
    std::function<void()> OnHeardChanged;

private:
    // One bit per event number modulo 64; a shared bit only costs a walk that finds nothing.
    static std::uint64_t EventBit(int event) { return std::uint64_t{1} << (unsigned(event) & 63u); }
    void RecountEvents();
    void TellHeardChanged() const;

    std::vector<std::unique_ptr<ListenerRecord>> records_;
    std::uint64_t heldEvents_ = 0; // the bits of the records' events
};
