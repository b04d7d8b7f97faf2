/*
 * Holds the two functions through which commands ask for a typed value or a coordinate, and
 * forwards each question to the one registered for it. Until RegisterInputDialogs has run, both
 * questions answer false.
 */
#include "commands/input_dialog_hook.h"

namespace kx {

namespace input_dialog_hook_detail {

struct Choosers {
    KxInputValueChooser value = nullptr;
    KxInputCoordChooser coord = nullptr;
};

Choosers& Registered()
{
    static Choosers choosers;
    return choosers;
}

} // namespace input_dialog_hook_detail

void RegisterInputDialogs(KxInputValueChooser value, KxInputCoordChooser coord)
{
    // Both are replaced together, so passing null for one makes its question answer false from
    // then on.
    input_dialog_hook_detail::Registered() = {value, coord};
}

bool AskInputValue(int x, int y, platform::Window* owner, const std::u16string& title, const std::u16string& prompt,
                   std::u16string& text, size_t capacity)
{
    KxInputValueChooser ask = input_dialog_hook_detail::Registered().value;
    return ask && ask(x, y, owner, title, prompt, text, capacity);
}

bool AskInputCoord(const CGePoint& base, KxDbView* view, CGePoint& point, platform::Window* owner)
{
    KxInputCoordChooser ask = input_dialog_hook_detail::Registered().coord;
    return ask && ask(base, view, point, owner);
}

} // namespace kx
