// The drawing window's one-step commands COLOR and BCOLOR: the colour dialog on the drawing's
// current colour or border colour, registered as the window's actions for their ids.
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "dialogs/colour_dialog.h"

namespace kx {

namespace colour_commands_detail {

// The colour chosen for the window's drawing, when one was confirmed for a drawing that takes edits.
bool AskColour(KxWindow& window, KxDbDrawing& drawing, uint32_t& colour)
{
    KxViewState* view = window.View() ? &window.View()->State() : nullptr;
    return ColorDialog(colour, window.Hwnd(), &drawing, view, true) && !drawing.readOnly;
}

// The colour goes to the selection of the shown block when there is one, else it becomes the
// drawing's current colour; then it joins the drawing's recent colours.
void RunColour(KxWindow& window, int)
{
    KxDbDrawing* drawing = window.GetDrawing();
    uint32_t colour = drawing ? drawing->Color() : 0;
    if (!drawing || !AskColour(window, *drawing, colour))
        return;
    KxDbBlock* block = window.GetBlock();
    if (block && block->Selection().Count() > 0)
        block->SelSetColor(colour);
    else
        drawing->SetColor(colour);
    drawing->AddColorToList(colour);
}

void RunBorderColour(KxWindow& window, int)
{
    KxDbDrawing* drawing = window.GetDrawing();
    uint32_t colour = drawing ? drawing->BorderColor() : 0;
    if (!drawing || !AskColour(window, *drawing, colour))
        return;
    drawing->SetBorderColor(colour);
    drawing->AddColorToList(colour);
}

const bool kColourCommandsRegistered = [] {
    RegisterOneStepAction(kCmdColor, RunColour);
    RegisterOneStepAction(kCmdBcolor, RunBorderColour);
    return true;
}();

} // namespace colour_commands_detail

} // namespace kx
