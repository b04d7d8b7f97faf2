#include "app/view/view_commands.h"

#include "app/desktop/tools.h"
#include "app/view/open_drawings.h"
#include "app/view/view_hooks.h"

ProgramContext* CurrentViewForCommands::CommandsProgram() const
{
    if (program_)
        return program_;
    ccOrv* view = CurrentView();
    return view ? &view->ViewProgram() : nullptr;
}

ccOrv* CurrentViewForCommands::View() const
{
    ProgramContext* program = CommandsProgram();
    return program ? program->view : nullptr;
}

KxHandle CurrentViewForCommands::Window() const
{
    ccOrv* view = View();
    return view ? view->GetWindow() : nullptr;
}

KxHandle CurrentViewForCommands::Drawing() const
{
    ccOrv* view = View();
    return view ? view->GetDrawing() : nullptr;
}

KxHandle CurrentViewForCommands::FirstBlock() const
{
    ccOrv* view = View();
    return view ? view->GetFirstBlock() : nullptr;
}

void CurrentViewForCommands::Redraw()
{
    if (ccOrv* view = View())
        view->Redraw();
}

void CurrentViewForCommands::Regen(KxHandle layerOrEntity)
{
    if (ccOrv* view = View())
        view->Regen(layerOrEntity);
}

void CurrentViewForCommands::AnnounceEntity(KxHandle drawing, KxHandle block, KxHandle entity)
{
    if (ProgramContext* program = CommandsProgram())
        view_hooks::AnnounceAddedEntity(*program, drawing, block, entity);
}

std::u16string CurrentViewForCommands::DecimalText(double value, int decimals) const
{
    return FormatDecimal(decimals, false, value);
}

int CurrentViewForCommands::AskNumber(const std::u16string& title, const std::u16string& content, int decimals,
                                      double& value, double defaultValue)
{
    ProgramContext* program = CommandsProgram();
    WorkspaceQuestions* questions = program ? program->questions : nullptr;
    return questions ? questions->CheckNumericInput(title, content, decimals, value, defaultValue) : 2;
}

void CurrentViewForCommands::ShowMessage(const std::u16string& text)
{
    ShowInfoMessage(text, u"");
}

int CurrentViewForCommands::AskAbscissaOrdinate(const std::u16string& title, const std::u16string& content,
                                                double& abscissa, double& ordinate)
{
    ProgramContext* program = CommandsProgram();
    WorkspaceQuestions* questions = program ? program->questions : nullptr;
    return questions ? questions->AskAbscissaOrdinate(title, content, abscissa, ordinate) : 2;
}

void CurrentViewForCommands::SetStatusText(int panel, const std::u16string& text)
{
    ::SetStatusText(panel, text);
}

cLPaint* CurrentViewForCommands::Highlights()
{
    ccOrv* view = View();
    return view ? &view->paint : nullptr;
}
