#include "commands/one_step_command.h"

#include "commands/window.h"
#include "database/drawing.h"
#include "platform/core/ascii_case.h"
#include "platform/ui/input.h"

#include <map>

namespace kx {

namespace one_step_command_detail {

constexpr int kRegenerate = 120;
constexpr int kRedrawOnly = 130;

constexpr KxOneStepCommand kTable[] = {
    {u"COLOR", 503}, {u"BCOLOR", 504},    {u"LINEWEIGHT", 506}, {u"LINETYPE", 505}, {u"LAYER2", 502},  {u"LAYOUT", 514},
    {u"STYLE", 507}, {u"DIMS", 512},      {u"MLSTYLE", 513},    {u"PSTYLE", 511},   {u"SNAP", 105},    {u"GRID", 107},
    {u"POLAR", 108}, {u"OSNAP", 109},     {u"DSET", 106},       {u"DAID", 106},     {u"OPTIONS", 118}, {u"DRWPRM", 517},
    {u"UNITS", 516}, {u"PLUGIN", 119},    {u"LIMITS", 515},     {u"REGEN", 120},    {u"PURGE", 130},   {u"ECW", 239},
    {u"TIN", 244},   {u"TINPTYPES", 335},
};

// The ids that do something and then redraw; the others (TINPTYPES) do nothing at all.
bool Redraws(int id)
{
    return id != 335;
}

std::map<int, KxOneStepAction>& Actions()
{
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
    if (Id() == kRegenerate) {
        if (KxDbDrawing* drawing = window->GetDrawing())
            drawing->RegenViews(nullptr);
    } else if (Id() != kRedrawOnly) {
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
    const auto action = actions.find(id);
    if (action == actions.end())
        return false;
    action->second(window, id);
    return true;
}

} // namespace kx
