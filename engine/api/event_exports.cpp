// The event family: the host's callbacks, the events switch and the host's answer.
#include "engine/api/export_frame.h"
#include "foundation/host_events.h"

#include <type_traits>

using namespace kx;

// The host's callback types are the engine's own event slot types.
#define KX_CHECK_EVENT_TYPE(name, ...) static_assert(std::is_same_v<KxEvent##name, HostEventCallback<HostEvent::name>>);
KX_HOST_EVENTS(KX_CHECK_EVENT_TYPE)
#undef KX_CHECK_EVENT_TYPE

extern "C" {

#define KX_DEFINE_EVENT_REGISTRATION(name, ...)                                                                        \
    KxEvent##name kxOnEvent##name(KxEvent##name callback)                                                              \
    {                                                                                                                  \
        return RegisterHostEvent<HostEvent::name>(callback);                                                           \
    }
KX_HOST_EVENTS(KX_DEFINE_EVENT_REGISTRATION)
#undef KX_DEFINE_EVENT_REGISTRATION

void kxEventsEnable(int flag)
{
    SetEventsEnabled(flag != 0);
}

int kxEventReturnCode(int value)
{
    return SetEventReturnCode(value);
}

int kxCmdExit(void)
{
    return SetEventReturnCode(1);
}

} // extern "C"
