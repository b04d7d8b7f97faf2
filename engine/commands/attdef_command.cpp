/*
 * Creates an attribute definition, lets a dialog fill it in and, if the user leaves the insertion
 * point to the screen, waits for one click or typed point. Start applies the remembered text
 * settings before RunDialog opens the dialog, and a confirmed dialog writes them back for the next
 * run. The flag pointPending_ decides whether a click or text is accepted.
 */
#include "commands/attdef_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "entities/attrib.h"
#include "entities/entity_creation.h"
#include "entities/text_creation.h"
#include "foundation/engine_context.h"

namespace kx {

namespace attdef_command_detail {

constexpr int kPointStep = 1;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_ATTDEF::kId, &MakeBuiltIn<KxCmd_ATTDEF>);
    return true;
}();

} // namespace attdef_command_detail

KxCmd_ATTDEF::KxCmd_ATTDEF(std::u16string_view name, KxWindow& window) : KxCmdPointSequence(name, kId, window)
{
    // Replaces the default of true with the engine-wide choice in force when the command object is
    // made.
    remembered.pointOnScreen = Choice();
}

bool& KxCmd_ATTDEF::Choice()
{
    return EngineArea<KxAttDefOnScreen>().point;
}

KxDbEntity* KxCmd_ATTDEF::NewShape(KxDbBlock& block)
{
    return AddAttDef(block, true);
}

KxDbAttrib& KxCmd_ATTDEF::Placed() const
{
    return *static_cast<KxDbAttrib*>(Shape());
}

bool KxCmd_ATTDEF::Start(int)
{
    step = kIdleStep;
    pointPending_ = false;
    if (!StartShape())
        return false;
    Reshape([&] {
        KxDbAttrib& definition = Placed();
        definition.SetHeight(remembered.height);
        definition.SetAngle(remembered.angle);
        definition.SetAlignment(remembered.alignment);
        definition.SetWidthFactor(remembered.widthFactor);
        definition.SetOblique(remembered.oblique);
    });
    Choice() = remembered.pointOnScreen;
    if (!RunDialog())
        return false;
    remembered.pointOnScreen = Choice();
    return true;
}

bool KxCmd_ATTDEF::RunDialog()
{
    bool confirmed = false;
    Reshape([&] {
        confirmed =
            KxDialogSlot<KxAttDefDialog>::Ask(Window() ? Window()->Hwnd() : nullptr, GetDrawing(), Placed(), Choice());
    });
    // A cancelled dialog changes neither the remembered settings nor pointPending_. The tag,
    // prompt and value are not remembered.
    if (confirmed) {
        const KxDbAttrib& definition = Placed();
        remembered.height = definition.height;
        remembered.angle = definition.rotation;
        remembered.alignment = definition.alignment;
        remembered.widthFactor = definition.widthFactor;
        remembered.oblique = definition.oblique;
        pointPending_ = Choice();
    }
    return PickAfterDialog(confirmed, pointPending_, nullptr);
}

void KxCmd_ATTDEF::OnLButtonDown(const CGePoint& point)
{
    if (!pointPending_)
        return;
    // Cleared before completing, so a further click cannot move the finished definition.
    pointPending_ = false;
    Reshape([&] { Placed().SetPosition(point); });
    Complete();
}

void KxCmd_ATTDEF::OnText(std::u16string_view text)
{
    if (pointPending_)
        OnTextAsPoint(text);
}

void KxCmd_ATTDEF::OnRButtonDown(const CGePoint&)
{
    if (step != attdef_command_detail::kPointStep)
        return;
    // The dialog then shows the point as still to be picked on screen.
    Choice() = pointPending_;
    RunDialog();
}

} // namespace kx
