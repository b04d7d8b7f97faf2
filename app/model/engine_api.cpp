#include "app/model/engine_api.h"

#include "platform/core/dynamic_library.h"

#include <cstring>

namespace EngineApi {

namespace engine_api_detail {

// The engine library is bound once for the process, before any program and after the last: its module,
// path, stand-in and function table are the process's, not a program's.
platform::DynamicLibrary& Module()
{
    static platform::DynamicLibrary module;
    return module;
}

std::u16string& LibraryPath()
{
    static std::u16string path = platform::ProgramFolder() + u"/libkadrix.so";
    return path;
}

// The names the program never looks up.
bool IsUnboundName(const char* name)
{
    return std::strncmp(name, "kxIndic", 7) == 0;
}

Resolver& StandIn()
{
    static Resolver resolve;
    return resolve;
}

} // namespace engine_api_detail

FunctionTable& Table()
{
    static FunctionTable table;
    return table;
}

void BindAll(const Resolver& resolve)
{
    FunctionTable& table = Table();
#define KX_FUNCTION_BIND(built, result, name, parameters)                                                              \
    table.name =                                                                                                       \
        engine_api_detail::IsUnboundName(#name) ? nullptr : reinterpret_cast<decltype(table.name)>(resolve(#name));
    KX_FUNCTIONS(KX_FUNCTION_BIND)
#undef KX_FUNCTION_BIND
}

std::u16string LibraryFile()
{
    return engine_api_detail::LibraryPath();
}

void SetLibraryFile(std::u16string_view path)
{
    engine_api_detail::LibraryPath() = path;
}

void UseResolver(Resolver resolve)
{
    engine_api_detail::StandIn() = std::move(resolve);
}

bool Load()
{
    if (const Resolver& standIn = engine_api_detail::StandIn()) {
        BindAll(standIn);
        return true;
    }
    platform::DynamicLibrary& module = engine_api_detail::Module();
    if (!module.Load(LibraryFile()))
        return false;
    BindAll([&module](const char* name) { return module.Symbol(name); });
    return true;
}

void Unload()
{
    Table() = FunctionTable{};
    engine_api_detail::Module().Free();
}

bool IsLoaded()
{
    return engine_api_detail::Module().IsLoaded();
}

} // namespace EngineApi
