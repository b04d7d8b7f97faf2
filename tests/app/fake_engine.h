#pragma once
// A stand-in engine for the program's tests: every engine function records its call by name and
// answers nothing, the registration functions keep the program's handlers, and a few functions keep
// the state the program reads back (properties, a drawing with its window and view record, layers,
// saves and loads). Bound through EngineApi::UseResolver.
#include "app/model/engine_api.h"

#include <map>
#include <string>
#include <vector>

namespace fake_engine {

struct State {
    std::vector<std::string> calls;
    std::map<std::string, void (*)()> handlers; // kxOnEvent... name -> the program's handler
    std::map<std::pair<KxHandle, int>, int> ints;
    std::map<std::pair<KxHandle, int>, std::u16string> texts;
    std::map<KxHandle, std::vector<KxHandle>> layers; // of a drawing
    std::vector<std::u16string> saved;                // names given to kxDrwSave
    std::vector<std::u16string> loaded;               // names given to kxDrwLoad
    std::vector<std::pair<int, int>> commands;        // kxWndExeCommand id, argument
    int returnCode = 0;
    int errorCode = 0;
    int drawings = 0;
};
State& Engine();

// Fixed handles of the one drawing, its window and the window's view record.
inline KxHandle const kDrawing = reinterpret_cast<KxHandle>(0x1000);
inline KxHandle const kWindow = reinterpret_cast<KxHandle>(0x2000);
inline KxHandle const kView = reinterpret_cast<KxHandle>(0x3000);

// Binds the fake engine (fresh state) for the next EngineApi::Load.
void Install();
// Back to the real library.
void Remove();

// Calls the program's handler of an engine event as the engine would.
template <class Callback, class... Arguments>
void Fire(const std::string& registration, Arguments... arguments)
{
    reinterpret_cast<Callback>(Engine().handlers.at(registration))(arguments...);
}

// The position of the first call of a name among the calls, -1 when never called.
int CallIndex(const std::string& name);

} // namespace fake_engine
