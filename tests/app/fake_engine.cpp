/*
 * Answers the program's engine calls without the engine, so tests can see what was asked of it.
 * Install() empties the shared state and gives EngineApi a resolver that looks first among the
 * hand-written functions, which keep properties, names and commands, and then among generated
 * recorders, which only note the call and return a fallback. Both kinds work on the single State
 * returned by Engine(), which tests fill beforehand and read afterwards. Remove() takes the
 * resolver away again.
 */
#include "app/fake_engine.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace fake_engine {

// The engine's functions are plain exports with no room for a context argument, so they share this
// one object, made on first use.
State& Engine()
{
    static State state;
    return state;
}

namespace fake_engine_detail {

// One recording function per engine function, typed as its export.
template <int Index, class Function>
struct Recorder;
// Index makes each instance a class of its own. Without it, two engine functions of the same
// signature would share one name, and calls to either would be noted under the last one set.
template <int Index, class Result, class... Parameters>
struct Recorder<Index, Result (*)(Parameters...)> {
    static inline const char* name = nullptr;
    static Result Call(Parameters... arguments)
    {
        Engine().calls.push_back(name);
        // A function whose only parameter is a function pointer is taken as registering a handler.
        // The pointer is kept under the function's name with its type erased, so it must be cast
        // back to its real type before a test calls it.
        if constexpr (sizeof...(Parameters) == 1) {
            using First = std::tuple_element_t<0, std::tuple<Parameters...>>;
            if constexpr (std::is_pointer_v<First> && std::is_function_v<std::remove_pointer_t<First>>)
                Engine().handlers[name] = reinterpret_cast<void (*)()>(std::get<0>(std::tuple{arguments...}));
        }
        return EngineApi::Fallback<Result>();
    }
};

std::map<std::string, void*>& Recorders()
{
    static std::map<std::string, void*> recorders = [] {
        std::map<std::string, void*> all;
// Each entry of KX_FUNCTIONS expands to a block that takes a fresh index, sets the recorder's name
// and files its address under that name.
#define FAKE_RECORDER(built, result, function, parameters)                                                             \
    {                                                                                                                  \
        using R = Recorder<__COUNTER__, decltype(EngineApi::FunctionTable::function)>;                                 \
        R::name = #function;                                                                                           \
        all[#function] = reinterpret_cast<void*>(&R::Call);                                                            \
    }
        KX_FUNCTIONS(FAKE_RECORDER)
#undef FAKE_RECORDER
        return all;
    }();
    return recorders;
}

void Note(const char* name)
{
    Engine().calls.push_back(name);
}

KxHandle CreateDrawing()
{
    // The count is added before it is raised: the first call returns kDrawing, the second kDrawing
    // + 1.
    Note("kxCreateDrawing");
    // The first drawing is kDrawing; later ones follow it.
    return reinterpret_cast<KxHandle>(reinterpret_cast<std::intptr_t>(kDrawing) + Engine().drawings++);
}
int DeleteDrawing(KxHandle)
{
    Note("kxDeleteDrawing");
    --Engine().drawings;
    return 1;
}
KxHandle CreateWindow(KxHandle, int, int, int, int, int)
{
    Note("kxCreateWindow");
    return kWindow;
}
KxHandle CreateCmdwin(KxHandle, int, int, int, int)
{
    Note("kxCreateCmdwin");
    return reinterpret_cast<KxHandle>(0x4000);
}
KxHandle CreatePropwin(KxHandle, int, int, int, int)
{
    Note("kxCreatePropwin");
    return reinterpret_cast<KxHandle>(0x4100);
}
int PutInt(KxHandle object, int id, int value)
{
    // Property writes are kept but not added to calls. The Bool functions use this same store, so
    // a flag set one way can be read the other.
    Engine().ints[{object, id}] = value;
    return 1;
}
int GetInt(KxHandle object, int id)
{
    // A property nobody has set reads as 0.
    return Engine().ints[{object, id}];
}
int PutStr(KxHandle object, int id, const KxChar* text)
{
    Engine().texts[{object, id}] = text;
    return 1;
}
const KxChar* GetStr(KxHandle object, int id)
{
    // The pointer leads into the stored text and holds until that property is written again or
    // Install() clears the state.
    return Engine().texts[{object, id}].c_str();
}
KxHandle GetHandle(KxHandle object, int id)
{
    if (object == kWindow && id == 302)
        return kView;
    // Other handles come from the integer store, so a test provides one by setting the integer
    // property to the handle's value.
    return reinterpret_cast<KxHandle>(static_cast<std::intptr_t>(Engine().ints[{object, id}]));
}
int DrwNew(KxHandle drawing, const KxChar* name, KxHandle)
{
    Note("kxDrwNew");
    // The name goes under the same property number that DrwLoad uses, so reading it back gives the
    // drawing last made or loaded.
    Engine().texts[{drawing, 402}] = name;
    Engine().ints[{drawing, kxPropDrawingModified}] = 0;
    return 1;
}
int DrwLoad(KxHandle drawing, const KxChar* name, KxHandle, KxHandle)
{
    Note("kxDrwLoad");
    Engine().loaded.push_back(name);
    Engine().texts[{drawing, 402}] = name;
    return 1;
}
int DrwSave(KxHandle, const KxChar* name, int, KxHandle)
{
    Note("kxDrwSave");
    // Only the name is noted: no file is written, and the drawing's modified flag keeps its value.
    Engine().saved.push_back(name);
    return 1;
}
KxHandle FirstObject(KxHandle drawing, int kind)
{
    auto& layers = Engine().layers[drawing];
    // Only kind 1 has objects, those a test put in layers; other kinds look empty.
    return kind == 1 && !layers.empty() ? layers.front() : nullptr;
}
KxHandle NextObject(KxHandle drawing, KxHandle record)
{
    auto& layers = Engine().layers[drawing];
    auto it = std::find(layers.begin(), layers.end(), record);
    // The last record and an unknown one both give null, which ends the caller's walk.
    return it != layers.end() && it + 1 != layers.end() ? *(it + 1) : nullptr;
}
int ReturnCode(int value)
{
    Engine().returnCode = value;
    return value;
}
int ErrorCode()
{
    return Engine().errorCode;
}
// One drawing unit to a pixel, the y axis down as on screen.
int CoordFromDrw(KxHandle, double x, double y, int* px, int* py)
{
    *px = static_cast<int>(x);
    *py = static_cast<int>(y);
    return 1;
}
// Reads colour texts written "red,green,blue".
int ColorToVal(const KxChar* text, int* kind, int* index, int* red, int* green, int* blue)
{
    Note("kxColorToVal");
    int* parts[] = {red, green, blue};
    *kind = *index = *red = *green = *blue = 0;
    // Digits build up the current part and a comma moves to the next: "255,0,128" runs through 2,
    // 25, 255, then 0, then 1, 12, 128. A third comma ends the reading.
    for (int i = 0; *text && i < 3; ++text) {
        if (*text == u',')
            ++i;
        else
            *parts[i] = *parts[i] * 10 + (*text - u'0');
    }
    return 1;
}
int ExeCommand(KxHandle, int id, int argument)
{
    Note("kxWndExeCommand");
    Engine().commands.push_back({id, argument});
    return 1;
}

} // namespace fake_engine_detail

void Install()
{
    using namespace fake_engine_detail;
    Engine() = State{};
    // Each function must match its export's signature exactly, as the casts hide a mismatch from
    // the compiler. The map is static so that the lambda below can use it without a capture.
    static const std::map<std::string, void*> behaviour = {
        {"kxCreateDrawing", reinterpret_cast<void*>(&CreateDrawing)},
        {"kxDeleteDrawing", reinterpret_cast<void*>(&DeleteDrawing)},
        {"kxCreateWindow", reinterpret_cast<void*>(&CreateWindow)},
        {"kxCreateCmdwin", reinterpret_cast<void*>(&CreateCmdwin)},
        {"kxCreatePropwin", reinterpret_cast<void*>(&CreatePropwin)},
        {"kxPropPutInt", reinterpret_cast<void*>(&PutInt)},
        {"kxPropGetInt", reinterpret_cast<void*>(&GetInt)},
        {"kxPropPutBool", reinterpret_cast<void*>(&PutInt)},
        {"kxPropGetBool", reinterpret_cast<void*>(&GetInt)},
        {"kxPropPutStr", reinterpret_cast<void*>(&PutStr)},
        {"kxPropGetStr", reinterpret_cast<void*>(&GetStr)},
        {"kxPropGetHandle", reinterpret_cast<void*>(&GetHandle)},
        {"kxDrwNew", reinterpret_cast<void*>(&DrwNew)},
        {"kxDrwLoad", reinterpret_cast<void*>(&DrwLoad)},
        {"kxDrwSave", reinterpret_cast<void*>(&DrwSave)},
        {"kxDrwGetFirstObject", reinterpret_cast<void*>(&FirstObject)},
        {"kxDrwGetNextObject", reinterpret_cast<void*>(&NextObject)},
        {"kxEventReturnCode", reinterpret_cast<void*>(&ReturnCode)},
        {"kxGetErrorCode", reinterpret_cast<void*>(&ErrorCode)},
        {"kxWndExeCommand", reinterpret_cast<void*>(&ExeCommand)},
        {"kxColorToVal", reinterpret_cast<void*>(&ColorToVal)},
        {"kxWndCoordFromDrw", reinterpret_cast<void*>(&CoordFromDrw)},
    };
    EngineApi::UseResolver([](const char* name) -> void* {
        auto it = behaviour.find(name);
        // A name that is not in KX_FUNCTIONH either makes at() throw instead of returning null.
        return it != behaviour.end() ? it->second : Recorders().at(name);
    });
}

void Remove()
{
    EngineApi::UseResolver(nullptr);
}

int CallIndex(const std::string& name)
{
    // Finds the first call of that name, or -1 if there was none; comparing two results shows
    // which function was called first.
    const auto& calls = Engine().calls;
    auto it = std::find(calls.begin(), calls.end(), name);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

} // namespace fake_engine
