#pragma once
// The engine-wide state of command execution: the id asked for while a command ran, the depth of
// nested command loops, the command aliases, the mouse-button swap.
#include "foundation/engine_context.h"

#include <string>
#include <vector>

namespace kx {

// An alias typed in place of a command name; an alias keeps at most 7 characters, the name 15.
struct KxCmdAlias {
    KxCmdAlias(std::u16string_view aliasText, std::u16string_view commandName)
        : alias(aliasText.substr(0, 7)),
          command(commandName.substr(0, 15))
    {
    }
    std::u16string alias;
    std::u16string command;
};

struct KxCommandState {
    int pendingId = 0;
    int nestingDepth = 0;
    std::vector<KxCmdAlias> aliases;
    // The middle button opens the context menu and the right one pans (global property 134).
    bool swapMouseButtons = false;
};

inline KxCommandState& CommandState()
{
    return EngineArea<KxCommandState>();
}

// Empties the alias list and puts the engine's default aliases in it; returns how many it holds.
int SetDefaultAliases();

} // namespace kx
