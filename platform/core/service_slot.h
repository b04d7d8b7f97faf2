#pragma once
// Installable services (clock, message boxes, input probe...): each has a slot holding the
// installed implementation, with a fallback when none is; tests install scripted ones for a scope.
#include <type_traits>
#include <utility>

namespace platform {

template <class Interface>
class ServiceSlot {
public:
    constexpr explicit ServiceSlot(Interface& fallback) : fallback_(fallback) {}
    Interface& Current() const { return installed_ ? *installed_ : fallback_; }
    // Installs a service (none: back to the fallback) and returns the one it replaces.
    Interface* Install(Interface* service) { return std::exchange(installed_, service); }

private:
    Interface& fallback_;
    Interface* installed_ = nullptr;
};

// Installs a service for the life of a scope (through the InstallService overload of its interface)
// and puts the previous one back afterwards.
template <class Service>
class ScopedService {
public:
    explicit ScopedService(Service& service) : previous_(InstallService(&service)) {}
    ~ScopedService() { InstallService(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    // The interface the service is installed as (Clock for a ManualClock).
    using Interface = std::remove_pointer_t<decltype(InstallService(static_cast<Service*>(nullptr)))>;
    Interface* previous_;
};

} // namespace platform
