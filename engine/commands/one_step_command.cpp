/*
 * Maps typed names and ids to commands that finish inside Start. FindOneStepCommand loads a table
 * entry into the caller's command object, and Start then acts on the loaded id, mostly through a
 * map of registered actions. Start returns false on every path, so no interactive run follows.
 */
#include "commands/one_step_command.h"

#include "commands/window.h"
#include "database/drawing.h"
#include "platform/core/ascii_case.h"
#include "platform/ui/input.h"

#include <map>

namespace kx {

namespace one_step_command_detail {

// The order matters for a shared id: a search for 106 stops at DSET, so DAID is loaded only when
// searched by name.
constexpr KxOneStepCommand kTable[] = {
    {u"COLOR", kCmdColor},
    {u"BCOLOR", kCmdBcolor},
    {u"LINEWEIGHT", kCmdLineweight},
    {u"LINETYPE", kCmdLinetype},
    {u"LAYER2", kCmdLayer2},
    {u"LAYOUT", kCmdLayout},
    {u"STYLE", kCmdStyle},
    {u"DIMS", kCmdDims},
    {u"MLSTYLE", kCmdMlstyle},
    {u"PSTYLE", kCmdPstyle},
    {u"SNAP", kCmdSnap},
    {u"GRID", kCmdGridSettings},
    {u"POLAR", kCmdPolarSettings},
    {u"OSNAP", kCmdOsnap},
    {u"DSET", kCmdDset},
    {u"DAID", kCmdDaid},
    {u"OPTIONS", kCmdOptions},
    {u"DRWPRM", kCmdDrwprm},
    {u"UNITS", kCmdUnits},
    {u"PLUGIN", kCmdPlugin},
    {u"LIMITS", kCmdLimits},
    {u"REGEN", kCmdRegenerate},
    {u"PURGE", kCmdPurge},
    {u"ECW", kCmdEcw},
    {u"TIN", kCmdTin},
    {u"TINPTYPES", kCmdTinptypes},
};

// The ids that do something and then redraw; the others (TINPTYPES) do nothing at all.
bool Redraws(int id)
{
    return id != kCmdTinptypes;
}

std::map<int, KxOneStepAction>& Actions()
{
    // Being local to the function, the map is built on first use, so an action can be registered
    // during static initialization in whatever order source files are initialized.
    static std::map<int, KxOneStepAction> actions;
    return actions;
}

} // namespace one_step_command_detail

bool KxCmd1Step::Start(int)
{
    using namespace one_step_command_detail;
    KxWindow* window = Window();
    if (!window || !Redraws(Id()))
        return false;
    // REGEN is carried out here and PURGE only redraws, so Start does not consult actions
    // registered for these two ids. For the other ids a missing action is no error: the window is
    // still redrawn and focused. An action must leave the window alive, as it is used afterwards.
    if (Id() == kCmdRegenerate) {
        if (KxDbDrawing* drawing = window->GetDrawing())
            drawing->RegenViews(nullptr);
    } else if (Id() != kCmdPurge) {
        RunOneStepAction(*window, Id());
    }
    window->Redraw();
    platform::SetFocus(window->Hwnd());
    return false;
}

std::span<const KxOneStepCommand> OneStepCommands()
{
    return one_step_command_detail::kTable;
}

KxCommand* FindOneStepCommand(KxCmd1Step& command, std::u16string_view name, int id)
{
    for (const KxOneStepCommand& entry : OneStepCommands()) {
        // A non-zero id decides alone and the name is then ignored.
        if (id != 0 ? entry.id == id : platform::EqualsIgnoringAsciiCase(entry.name, name)) {
            command.SetName(entry.name);
            command.SetId(entry.id);
            return &command;
        }
    }
    return nullptr;
}

void RegisterOneStepAction(int id, KxOneStepAction action)
{
    if (action)
        one_step_command_detail::Actions()[id] = action;
    else
        one_step_command_detail::Actions().erase(id);
}

bool RunOneStepAction(KxWindow& window, int id)
{
    const auto& actions = one_step_command_detail::Actions();
    // Looked up with find, because indexing would insert a null action for an unknown id.
    const auto action = actions.find(id);
    if (action == actions.end())
        return false;
    action->second(window, id);
    return true;
}

} // namespace kx
