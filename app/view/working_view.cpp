/*
 * Carries out a command's requests on the view last given to Set, and answers with null handles or
 * no action while there is none. The decimal separator, the questions and the entity announcer
 * come from the program context, so the methods that use them do not depend on a view.
 */
#include "app/view/working_view.h"

#include "app/desktop/tools.h"
#include "app/model/workspace_questions.h"
#include "app/view/open_drawings.h"
#include "app/view/view_hooks.h"

KxHandle WorkingView::Window() const
{
    ccOrv* view = View();
    return view ? view->GetWindow() : nullptr;
}

KxHandle WorkingView::Drawing() const
{
    ccOrv* view = View();
    return view ? view->GetDrawing() : nullptr;
}

KxHandle WorkingView::FirstBlock() const
{
    ccOrv* view = View();
    return view ? view->GetFirstBlock() : nullptr;
}

void WorkingView::Redraw()
{
    if (ccOrv* view = View())
        view->Redraw();
}

void WorkingView::Focus()
{
    if (ccOrv* view = View())
        view->SetFocus();
}

void WorkingView::ZoomAll()
{
    if (ccOrv* view = View())
        view->ZoomAll();
}

void WorkingView::Regen(KxHandle layerOrEntity)
{
    if (ccOrv* view = View())
        view->Regen(layerOrEntity);
}

void WorkingView::AnnounceEntity(KxHandle drawing, KxHandle block, KxHandle entity)
{
    view_hooks::AnnounceAddedEntity(program_, drawing, block, entity);
}

std::u16string WorkingView::DecimalText(double value, int decimals) const
{
    return FormatDecimal(program_.decimalSeparator, decimals, false, value);
}

int WorkingView::AskNumber(const std::u16string& title, const std::u16string& content, int decimals, double& value,
                           double defaultValue)
{
    WorkspaceQuestions* questions = program_.questions;
    // With no question service the answer is 2, value is left unchanged and the default is not
    // applied.
    return questions ? questions->CheckNumericInput(title, content, decimals, value, defaultValue) : 2;
}

void WorkingView::ShowMessage(const std::u16string& text)
{
    ShowInfoMessage(text, u"");
}

int WorkingView::AskAbscissaOrdinate(const std::u16string& title, const std::u16string& content, double& abscissa,
                                     double& ordinate)
{
    WorkspaceQuestions* questions = program_.questions;
    return questions ? questions->AskAbscissaOrdinate(title, content, abscissa, ordinate) : 2;
}

// The :: picks the free function over this method, whose name would otherwise hide it; that
// function accepts a null view and then does nothing.
void WorkingView::SetStatusText(int panel, const std::u16string& text)
{
    ::SetStatusText(view_, panel, text);
}

cLPaint* WorkingView::Highlights()
{
    // The result is the address of the view's own member and ends with the view.
    ccOrv* view = View();
    return view ? &view->paint : nullptr;
}
