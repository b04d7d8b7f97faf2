// The host's own commands in a drawing window: created while the window asks for them, run like the
// engine's commands, and driven by the host through these exports between its command events.
#include "commands/host_command.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "engine/api/export_frame.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

#include <memory>
#include <string_view>

using namespace kx;

namespace host_command_exports_detail {

// The first command id left to the host program.
constexpr int kFirstHostCommandId = 30001;

KxCmd_CUSTOM* AsHostCommand(KxHandle handle)
{
    // The lookup asks for the host tag, which is what entitles the cast to KxCmd_CUSTOM; callers
    // test the result for null.
    return static_cast<KxCmd_CUSTOM*>(AsMarkedObject(handle, KxCommand::kHostTag));
}

// The command's window while its system window exists.
KxWindow* LiveWindowOf(const KxCmd_CUSTOM& command)
{
    // A command can still point to a KxWindow whose system window is gone, so the pointer alone is
    // not enough; the platform is asked about the Hwnd too.
    KxWindow* window = command.Window();
    return window && platform::IsWindow(window->Hwnd()) ? window : nullptr;
}

// 1 once the act is done on the command's live window; 0 for no command or a window gone.
template <class Act>
int OnLiveWindow(KxHandle handle, Act act)
{
    // Both failures, no command and no live window, become the one null given to ApplyTo, so act
    // needs no test of its own.
    KxCmd_CUSTOM* command = AsHostCommand(handle);
    return ApplyTo(command ? LiveWindowOf(*command) : nullptr, act);
}

} // namespace host_command_exports_detail

extern "C" {

KxHandle kxCreateCommand(KxHandle windowHandle, int id, const KxChar* name, int selectFirstFlag)
{
    using namespace host_command_exports_detail;
    KxWindow* window = AsWindow(windowHandle);
    // The id must be 30001 or more: 30000 is refused, 30001 is accepted. A window whose system
    // window is gone is refused as well, before a command is made.
    if (!window || !platform::IsWindow(window->Hwnd()) || id < kFirstHostCommandId)
        return nullptr;
    // Ownership goes to AddCommand with the unique_ptr; the host gets only a handle to what
    // AddCommand returns.
    return ToHandle(
        window->AddCommand(std::make_unique<KxCmd_CUSTOM>(window, id, TextArg(name), selectFirstFlag != 0)));
}

int kxCmdPrompt(KxHandle handle, const KxChar* text)
{
    using namespace host_command_exports_detail;
    KxCmd_CUSTOM* command = AsHostCommand(handle);
    if (!command)
        return 0;
    if (command->InPreview())
        command->Prompt(TextArg(text));
    else
        command->PromptLine(TextArg(text));
    return 1;
}

int kxCmdRedraw(KxHandle handle)
{
    return host_command_exports_detail::OnLiveWindow(handle, [](KxWindow& window) { window.Redraw(); });
}

int kxCmdSetFocus(KxHandle handle)
{
    return host_command_exports_detail::OnLiveWindow(handle,
                                                     [](KxWindow& window) { platform::SetFocus(window.Hwnd()); });
}

int kxCmdRegen(KxHandle handle, KxHandle entityOrNull)
{
    using namespace host_command_exports_detail;
    KxCmd_CUSTOM* command = AsHostCommand(handle);
    KxDbEntity* entity = AsEntity(entityOrNull);
    // A null entity is allowed and passed on as null, but a handle that is given and is no entity
    // is refused here; otherwise RegenViews could not tell it from null.
    if (!command || (entityOrNull && !entity))
        return 0;
    if (KxDbDrawing* drawing = command->GetDrawing())
        drawing->RegenViews(entity);
    // The redraw comes after the regeneration so that it shows the new views. A missing drawing or
    // window skips its own step only, and the answer is still 1.
    if (KxWindow* window = LiveWindowOf(*command))
        window->Redraw();
    return 1;
}

int kxCmdClearPoints(KxHandle handle)
{
    KxCmd_CUSTOM* command = host_command_exports_detail::AsHostCommand(handle);
    if (!command)
        return 0;
    command->ClearPoints();
    return 1;
}

int kxCmdAddPoint(KxHandle handle, int key, double x, double y)
{
    KxCmd_CUSTOM* command = host_command_exports_detail::AsHostCommand(handle);
    return command && command->AddPoint(key, x, y) ? 1 : 0;
}

int kxCmdGetPoint(KxHandle handle, int key, double* x, double* y)
{
    KxCmd_CUSTOM* command = host_command_exports_detail::AsHostCommand(handle);
    return command && command->GetPoint(key, x, y) ? 1 : 0;
}

KxHandle kxCmdGetEntByPoint(KxHandle handle, int px, int py)
{
    KxCmd_CUSTOM* command = host_command_exports_detail::AsHostCommand(handle);
    return command ? kxWndGetEntByPoint(command->Window(), px, py) : nullptr;
}

int kxCmdSelectEnt(KxHandle handle, KxHandle entityOrNull, int flag)
{
    KxCmd_CUSTOM* command = host_command_exports_detail::AsHostCommand(handle);
    KxDbBlock* block = command ? command->GetBlock() : nullptr;
    if (!block)
        return 0;
    // No entity means the whole block: a nonzero flag selects all, 0 unselects. This must be
    // settled before AsEntity, whose null below means a bad handle and answers 0.
    if (!entityOrNull) {
        if (flag)
            block->SelectAll();
        else
            block->Unselect();
        return 1;
    }
    KxDbEntity* entity = AsEntity(entityOrNull);
    return entity && block->SelectEnt(*entity, flag != 0) ? 1 : 0;
}

int kxCmdSetBasePoint(KxHandle handle, int flag, double x, double y)
{
    KxCmd_CUSTOM* command = host_command_exports_detail::AsHostCommand(handle);
    if (!command || !command->Window())
        return 0;
    const CGePoint base(x, y);
    // A flag of 0 passes null in place of a point, and x and y are then not used.
    command->Window()->SetRubberBase(flag ? &base : nullptr);
    return 1;
}

int kxCmdDrawLine(KxHandle handle, double x1, double y1, double x2, double y2)
{
    KxCmd_CUSTOM* command = host_command_exports_detail::AsHostCommand(handle);
    if (!command)
        return 0;
    command->DrawLine(CGePoint(x1, y1), CGePoint(x2, y2));
    return 1;
}

int kxCmdDrawPickbox(KxHandle handle, int px, int py)
{
    KxCmd_CUSTOM* command = host_command_exports_detail::AsHostCommand(handle);
    if (!command)
        return 0;
    command->DrawPickBox(px, py);
    return 1;
}

int kxCmdEqualPoints(KxHandle handle, double x1, double y1, double x2, double y2, int n)
{
    KxCmd_CUSTOM* command = host_command_exports_detail::AsHostCommand(handle);
    // 0 means either that the points differ or that the handle is no host command, so the answer
    // alone does not tell the two apart.
    return command && command->EqualPoints(CGePoint(x1, y1), CGePoint(x2, y2), n) ? 1 : 0;
}

} // extern "C"
