/*
 * Construction and destruction keep the live-object set current, which lets LivePropWindow check a
 * stale pointer by its address alone.
 */
#include "commands/prop_window_link.h"

#include "foundation/live_objects.h"

namespace kx {

KxPropWindowLink::KxPropWindowLink()
{
    AddLiveObject(this, LiveObjectKind::PropertyWindow);
}

KxPropWindowLink::~KxPropWindowLink()
{
    RemoveLiveObject(this);
}

KxPropWindowLink* LivePropWindow(KxPropWindowLink* link)
{
    return IsLiveObject(link, LiveObjectKind::PropertyWindow) ? link : nullptr;
}

} // namespace kx
