#pragma once
// The engine as a host sees it: the built library loaded with dlopen and every interface function
// bound by name, so that these tests reach nothing but what the library exports.
#include "engine/api/Kadrix.h"

#include <dlfcn.h>

#include <string>
#include <string_view>

struct KadrixLibrary {
#define KX_POINTER(built, result, name, parameters) decltype(&::name) name = nullptr;
    KX_FUNCTIONS(KX_POINTER)
#undef KX_POINTER
};

// Loaded once for the test process and kept until it ends; unbuilt functions stay null.
inline const KadrixLibrary& Kadrix()
{
    static const KadrixLibrary library = [] {
        KadrixLibrary bound;
        void* handle = dlopen(KADRIX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return bound;
#define KX_BIND(built, result, name, parameters)                                                                       \
    bound.name = reinterpret_cast<decltype(bound.name)>(dlsym(handle, #name));
        KX_FUNCTIONS(KX_BIND)
#undef KX_BIND
        return bound;
    }();
    return library;
}

// Paths and names as the interface takes them (ASCII only).
inline std::u16string Wide(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}
