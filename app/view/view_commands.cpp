#include "app/view/view_commands.h"

#include "app/desktop/tools.h"
#include "app/view/open_drawings.h"
#include "app/view/view_hooks.h"

KxHandle CurrentViewForCommands::Window() const
{
    return V ? V->GetWindow() : nullptr;
}

KxHandle CurrentViewForCommands::Drawing() const
{
    return V ? V->GetDrawing() : nullptr;
}

KxHandle CurrentViewForCommands::FirstBlock() const
{
    return V ? V->GetFirstBlock() : nullptr;
}

void CurrentViewForCommands::Redraw()
{
    if (V)
        V->Redraw();
}

void CurrentViewForCommands::Regen(KxHandle layerOrEntity)
{
    if (V)
        V->Regen(layerOrEntity);
}

void CurrentViewForCommands::AnnounceEntity(KxHandle drawing, KxHandle block, KxHandle entity)
{
    view_hooks::AnnounceAddedEntity(drawing, block, entity);
}

std::u16string CurrentViewForCommands::DecimalText(double value, int decimals) const
{
    return FormatDecimal(decimals, false, value);
}

int CurrentViewForCommands::AskNumber(const std::u16string& title, const std::u16string& content, int decimals,
                                      double& value, double defaultValue)
{
    return Questions ? Questions->CheckNumericInput(title, content, decimals, value, defaultValue) : 2;
}

void CurrentViewForCommands::ShowMessage(const std::u16string& text)
{
    ShowInfoMessage(text, u"");
}

int CurrentViewForCommands::AskAbscissaOrdinate(const std::u16string& title, const std::u16string& content,
                                                double& abscissa, double& ordinate)
{
    return Questions ? Questions->AskAbscissaOrdinate(title, content, abscissa, ordinate) : 2;
}

void CurrentViewForCommands::SetStatusText(int panel, const std::u16string& text)
{
    ::SetStatusText(panel, text);
}

cLPaint* CurrentViewForCommands::Highlights()
{
    return V ? &V->paint : nullptr;
}
