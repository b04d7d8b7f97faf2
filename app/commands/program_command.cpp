/*
 * Supplies what the concrete commands share: making the engine's command, reaching the view,
 * prompting and setting snap modes. Prompts and snap settings act through handle, so Register has
 * to succeed before a run. Without a view, the view helpers return null or do nothing.
 */
#include "app/commands/program_command.h"

#include "app/model/engine_api.h"
#include "app/model/highlight_painter.h"
#include "app/model/selection_set.h"

ccCmd::ccCmd(int commandId, std::u16string commandName, bool selectsFirst)
    : id(commandId),
      selectFirst(selectsFirst),
      name(std::move(commandName)),
      selection(std::make_unique<cSelect>()),
      paint(std::make_unique<cLPaint>())
{
}

ccCmd::~ccCmd() = default;

bool ccCmd::Register(KxHandle window)
{
    handle = EngineApi::kxCreateCommand(window, id, name.c_str(), selectFirst ? 1 : 0);
    return handle != nullptr;
}

KxHandle ccCmd::ViewWindow() const
{
    return view ? view->Window() : nullptr;
}

KxHandle ccCmd::ViewDrawing() const
{
    return view ? view->Drawing() : nullptr;
}

void ccCmd::RedrawView()
{
    if (view)
        view->Redraw();
}

void ccCmd::Prompt(const std::u16string& prompt)
{
    EngineApi::kxCmdPrompt(handle, prompt.c_str());
}

void ccCmd::ForceSnap(int modes)
{
    // Saved only once: a second ForceSnap before RestoreUserSnap would otherwise store the forced
    // modes as the user's own.
    if (!userSnap_)
        userSnap_ = UserSnap{EngineApi::kxPropGetInt(handle, kxPropCmdSnapModes),
                             EngineApi::kxPropGetBool(handle, kxPropCmdSnapModes) != 0};
    EngineApi::kxPropPutInt(handle, kxPropCmdSnapModes, modes);
    EngineApi::kxPropPutBool(handle, kxPropCmdSnapModes, 1);
}

void ccCmd::RestoreUserSnap()
{
    if (!userSnap_)
        return;
    EngineApi::kxPropPutInt(handle, kxPropCmdSnapModes, userSnap_->modes);
    EngineApi::kxPropPutBool(handle, kxPropCmdSnapModes, userSnap_->on ? 1 : 0);
    userSnap_.reset();
}

void ccCmd::SnapToEndsAndFocus()
{
    // Unlike ForceSnap, this neither saves the user's modes nor touches the snap switch.
    constexpr int kEndAndNearest = 2 + 16;
    EngineApi::kxPropPutInt(handle, kxPropCmdSnapModes, kEndAndNearest);
    EngineApi::kxWndSetFocus(ViewWindow());
}
