/*
 * Keeps bound controls in step with an action: a setter that would change nothing returns early, a
 * real change calls the watchers, and a shortcut goes through the same Execute as a direct call.
 */
#include "platform/forms/action.h"

namespace platform::forms {

std::u16string DisplayCaption(std::u16string_view caption)
{
    std::u16string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "A&&B&" shows as "A&B&": the character after an ampersand is copied untested, and an
        // ampersand at the very end stays.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

void Action::SetChecked(bool checked)
{
    if (spec_.checked == checked)
        return;
    spec_.checked = checked;
    Changed();
}

void Action::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Changed();
}

void Action::Execute()
{
    if (!enabled_)
        return;
    // The watchers hear of the flip before the handler runs, so the handler reads the new state.
    if (spec_.autoCheck)
        SetChecked(!spec_.checked);
    if (OnExecute)
        OnExecute(*this);
}

void Action::Changed()
{
    for (auto& watcher : watchers_)
        watcher(*this);
}

Action& ActionList::Add(ActionSpec spec)
{
    actions_.push_back(std::make_unique<Action>(std::move(spec)));
    return *actions_.back();
}

Action* ActionList::Find(std::u16string_view name) const
{
    for (const auto& action : actions_)
        if (action->Name() == name)
            return action.get();
    return nullptr;
}

bool ActionList::RunShortcut(std::uint32_t key, std::uint32_t modifiers)
{
    if (key == 0)
        return false;
    // A disabled match is passed over, so a later enabled action with the same keys can run.
    for (const auto& action : actions_)
        if (action->GetShortcut().key == key && action->GetShortcut().modifiers == modifiers && action->Enabled()) {
            action->Execute();
            return true;
        }
    return false;
}

} // namespace platform::forms
