#pragma once
// Looks, without removing anything, for input waiting in a window's queue. Stands in for peeking at
// the Windows message queue (PeekMessage without removal); the painter uses it to give way to newer
// input. The window system installs a probe over its queue; tests install a ScriptedInputProbe.
#include <cstdint>
#include <vector>

namespace platform {

class Window;

enum class PendingInputKind { MouseMove, MouseWheel, KeyDown };

struct PendingInput {
    Window* window = nullptr;
    PendingInputKind kind = PendingInputKind::MouseMove;
    std::uint16_t virtualKey = 0; // key-down only, a Windows virtual-key code
};

// The input that counts: mouse moves, mouse wheel turns, and key-downs of the listed virtual keys.
struct PendingInputQuery {
    bool mouseMove = false;
    bool mouseWheel = false;
    std::vector<std::uint16_t> keysDown;
    bool Matches(const PendingInput& input) const;
};

class InputProbe {
public:
    virtual ~InputProbe() = default;
    // True when input for the window that the query counts is waiting.
    virtual bool IsInputWaiting(const Window* window, const PendingInputQuery& query) const = 0;
};

// The installed probe, or one that never finds input when none is installed.
InputProbe& CurrentInputProbe();
// Installs a probe (none: back to the empty one) and returns the one it replaces.
InputProbe* InstallService(InputProbe* probe);

// A probe over input that tests put in the queue by hand.
class ScriptedInputProbe : public InputProbe {
public:
    void Push(const PendingInput& input) { pending_.push_back(input); }
    void Clear() { pending_.clear(); }
    bool IsInputWaiting(const Window* window, const PendingInputQuery& query) const override;

private:
    std::vector<PendingInput> pending_;
};

} // namespace platform
