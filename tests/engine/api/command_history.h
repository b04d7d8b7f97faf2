#pragma once
// The command window's history under a host window, where each prompt goes once the next one
// replaces it.
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

#include <string>
#include <vector>

namespace api_test {

// Empty when the host holds no command window.
inline std::u16string CommandHistory(platform::Window* host)
{
    std::vector<platform::Window*> pending{host};
    while (!pending.empty()) {
        platform::Window* w = pending.back();
        pending.pop_back();
        if (platform::GetClassName(w) == platform::control_class::Edit)
            return platform::GetWindowText(w);
        for (platform::Window* child : platform::GetChildren(w))
            pending.push_back(child);
    }
    return {};
}

} // namespace api_test
