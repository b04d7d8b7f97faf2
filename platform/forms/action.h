#pragma once
// Actions and action lists: our stand-in for the class library's actions. An action carries a
// caption, a hint, a number (its tag), an optional shortcut, a check state and a handler; buttons and
// menu items bound to it show its caption, hint and check state and run it when chosen.
#include "platform/ui/message.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::forms {

// A key with its modifiers (1 Shift, 2 Control), none when key is 0.
struct Shortcut {
    std::uint32_t key = 0;
    std::uint32_t modifiers = 0;
};
namespace modifier {
inline constexpr std::uint32_t Shift = 1, Control = 2;
}

// A caption as shown: "&" marks the key of a menu or button and is not shown; "&&" shows one "&".
std::u16string DisplayCaption(std::u16string_view caption);

struct ActionSpec {
    std::u16string name{};
    std::u16string caption{};
    std::u16string hint{};
    int tag = 0;
    Shortcut shortcut{};
    bool autoCheck = false;
    bool checked = false;
};

class Action {
public:
    explicit Action(ActionSpec spec) : spec_(std::move(spec)) {}

    const std::u16string& Name() const { return spec_.name; }
    const std::u16string& Caption() const { return spec_.caption; }
    const std::u16string& Hint() const { return spec_.hint; }
    int Tag() const { return spec_.tag; }
    const Shortcut& GetShortcut() const { return spec_.shortcut; }
    bool AutoCheck() const { return spec_.autoCheck; }
    bool Checked() const { return spec_.checked; }
    bool Enabled() const { return enabled_; }

    void SetChecked(bool checked);
    void SetEnabled(bool enabled);

    // Runs the action as a click does: an auto-check action flips its check state first, then the
    // handler runs with the action. A disabled action does nothing.
    void Execute();
    std::function<void(Action&)> OnExecute;

    // Called whenever the check state or enabled state changes (bound controls follow).
    void Watch(std::function<void(Action&)> watcher) { watchers_.push_back(std::move(watcher)); }

private:
    void Changed();

    ActionSpec spec_;
    bool enabled_ = true;
    std::vector<std::function<void(Action&)>> watchers_;
};

class ActionList {
public:
    Action& Add(ActionSpec spec);
    Action* Find(std::u16string_view name) const;
    const std::vector<std::unique_ptr<Action>>& Actions() const { return actions_; }
    // Runs the first enabled action with this shortcut; false when none has it.
    bool RunShortcut(std::uint32_t key, std::uint32_t modifiers);

private:
    std::vector<std::unique_ptr<Action>> actions_;
};

} // namespace platform::forms
