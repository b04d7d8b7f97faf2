#pragma once
// The built-in commands every drawing window creates, in their creation order. The commands'
// classes register their makers by id as the engine loads; the window makes those registered.
#include <memory>
#include <span>
#include <string_view>

namespace kx {

class KxCommand;
class KxWindow;

struct KxBuiltInCommand {
    std::u16string_view name;
    int id;
    int cursorResource; // the engine's cursor the command shows while it runs (EngineCursor), or 0
};

using KxCommandMaker = std::unique_ptr<KxCommand> (*)(const KxBuiltInCommand& entry, KxWindow& window);

std::span<const KxBuiltInCommand> BuiltInCommands();
// A second maker for the same id replaces the first; null removes it. Answers the maker replaced.
KxCommandMaker RegisterBuiltInCommand(int id, KxCommandMaker make);
// The maker of a command class constructed from its entry's name and the window.
template <class Command>
std::unique_ptr<KxCommand> MakeBuiltIn(const KxBuiltInCommand& entry, KxWindow& window)
{
    return std::make_unique<Command>(entry.name, window);
}
// Each registered command, in the table's order, through KxWindow::AddCommand.
void CreateBuiltInCommands(KxWindow& window);

} // namespace kx
