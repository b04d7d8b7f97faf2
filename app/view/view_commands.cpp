/*
 * Serves commands by passing each call to the view the program context names at that moment.
 * Nothing is cached, so a view replaced between two calls is used from the next one on. Without a
 * view, handles come back null and drawing actions do nothing, while questions and announcements
 * depend on the context instead.
 */
#include "app/view/view_commands.h"

#include "app/desktop/tools.h"
#include "app/model/workspace_questions.h"
#include "app/view/open_drawings.h"
#include "app/view/view_hooks.h"

ccOrv* CurrentViewForCommands::View() const
{
    return program_.view;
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

void CurrentViewForCommands::Focus()
{
    if (ccOrv* view = View())
        view->SetFocus();
}

void CurrentViewForCommands::ZoomAll()
{
    if (ccOrv* view = View())
        view->ZoomAll();
}

void CurrentViewForCommands::Regen(KxHandle layerOrEntity)
{
    if (ccOrv* view = View())
        view->Regen(layerOrEntity);
}

void CurrentViewForCommands::AnnounceEntity(KxHandle drawing, KxHandle block, KxHandle entity)
{
    // Goes through the program's registered announcer and not through the view, so it works
    // without a current view.
    view_hooks::AnnounceAddedEntity(program_, drawing, block, entity);
}

std::u16string CurrentViewForCommands::DecimalText(double value, int decimals) const
{
    return FormatDecimal(program_.decimalSeparator, decimals, false, value);
}

int CurrentViewForCommands::AskNumber(const std::u16string& title, const std::u16string& content, int decimals,
                                      double& value, double defaultValue)
{
    WorkspaceQuestions* questions = program_.questions;
    // Without a question service the answer is 2 and value keeps what the caller put in it.
    return questions ? questions->CheckNumericInput(title, content, decimals, value, defaultValue) : 2;
}

void CurrentViewForCommands::ShowMessage(const std::u16string& text)
{
    ShowInfoMessage(text, u"");
}

int CurrentViewForCommands::AskAbscissaOrdinate(const std::u16string& title, const std::u16string& content,
                                                double& abscissa, double& ordinate)
{
    WorkspaceQuestions* questions = program_.questions;
    return questions ? questions->AskAbscissaOrdinate(title, content, abscissa, ordinate) : 2;
}

// The leading :: is needed: inside the class the method's own name hides the free function.
void CurrentViewForCommands::SetStatusText(int panel, const std::u16string& text)
{
    ::SetStatusText(program_, panel, text);
}

cLPaint* CurrentViewForCommands::Highlights()
{
    ccOrv* view = View();
    // Points into the view itself, so it must not be kept beyond the view's life.
    return view ? &view->paint : nullptr;
}
