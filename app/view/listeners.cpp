/*
 * Keeps listener records in the order added, with a bit mask of their events for quick refusals.
 * Each change updates the mask before OnHeardChanged is told. CollectListeners answers a copy, so
 * callbacks may alter the list while the caller walks it.
 */
#include "app/view/listeners.h"

#include <algorithm>

int ListenerList::AddListener(int owner, int event, ListenerCallback callback, KxHandle target)
{
    for (const auto& r : records_)
        if (r->owner == owner && r->event == event && r->target == target)
            return 0;
    records_.push_back(std::make_unique<ListenerRecord>(ListenerRecord{owner, event, callback, 0, target}));
    heldEvents_ |= EventBit(event);
    TellHeardChanged();
    return 1;
}

int ListenerList::RemoveListener(int owner, int event, KxHandle target)
{
    // Answers 1 even when no record matched.
    std::erase_if(records_, [&](const auto& r) {
        return r->owner == owner && r->event == event && (target == nullptr || r->target == target);
    });
    RecountEvents();
    return 1;
}

void ListenerList::RemoveTargetListeners(KxHandle target)
{
    if (target)
        std::erase_if(records_, [&](const auto& r) { return r->target == target; });
    RecountEvents();
}

void ListenerList::ClearListeners()
{
    records_.clear();
    heldEvents_ = 0;
    TellHeardChanged();
}

void ListenerList::RecountEvents()
{
    // Rebuilt whole, as a removed record's bit may still be needed: events 3 and 67 share one.
    heldEvents_ = 0;
    for (const auto& r : records_)
        heldEvents_ |= EventBit(r->event);
    TellHeardChanged();
}

void ListenerList::TellHeardChanged() const
{
    if (OnHeardChanged)
        OnHeardChanged();
}

std::vector<ListenerCallback> ListenerList::CollectListeners(int event, KxHandle target) const
{
    std::vector<ListenerCallback> callbacks;
    for (const auto& r : records_)
        if (r->event == event && (r->target == nullptr || target == nullptr || r->target == target))
            callbacks.push_back(r->callback);
    return callbacks;
}
