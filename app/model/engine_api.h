#pragma once
// The engine binding: the program never links the engine. It loads libkadrix.so from its own folder
// at run time, looks every engine function up by name into one table of function pointers, and
// reaches the engine only through the wrappers below, one per engine function, each named after its
// export. A wrapper whose function is missing does not call: it answers 0 (false, a null handle, 0.0,
// an empty text) or does nothing, so the program runs without the engine, drawing nothing.
#include "engine/api/Kadrix.h"

#include <functional>
#include <string>
#include <type_traits>

namespace EngineApi {

struct FunctionTable {
#define KX_FUNCTION_SLOT(built, result, name, parameters) result(*name) parameters = nullptr;
    KX_FUNCTIONS(KX_FUNCTION_SLOT)
#undef KX_FUNCTION_SLOT
};
FunctionTable& Table();

// Loads the engine library (absolute path, beside the program unless set otherwise) and binds every
// name; false when the library does not load, the table then staying empty.
bool Load();
// Frees the library and empties the table, so that a late call answers 0 instead of jumping into
// freed code.
void Unload();
bool IsLoaded();
// The library file that Load opens: "libkadrix.so" in the program's folder by default.
std::u16string LibraryFile();
void SetLibraryFile(std::u16string_view path);

// Fills every slot from a look-up by export name (null: missing). The indicator family is never
// looked up: the program does not use it.
using Resolver = std::function<void*(const char* name)>;
void BindAll(const Resolver& resolve);
// Load binds through this look-up instead of opening the library while one is set (tests stand in
// for the engine with functions of their own); none goes back to the library.
void UseResolver(Resolver resolve);

template <class Result>
Result Fallback()
{
    if constexpr (std::is_same_v<Result, const KxChar*>)
        return u""; // callers copy engine texts at once; an empty text spares them a null test
    else if constexpr (!std::is_void_v<Result>)
        return Result{};
}

template <class Result, class... Parameters, class... Arguments>
Result Call(Result (*function)(Parameters...), Arguments... arguments)
{
    if (!function)
        return Fallback<Result>();
    return function(arguments...);
}

#define KX_FUNCTION_WRAPPER(built, result, name, parameters)                                                           \
    template <class... Arguments>                                                                                      \
    result name(Arguments... arguments)                                                                                \
    {                                                                                                                  \
        return Call(Table().name, arguments...);                                                                       \
    }
KX_FUNCTIONS(KX_FUNCTION_WRAPPER)
#undef KX_FUNCTION_WRAPPER

} // namespace EngineApi
