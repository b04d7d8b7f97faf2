/*
 * Forwards a command's view requests to V, which is tested on each call: without it the getters
 * answer null and Redraw and Regen do nothing. Announcements, number texts and status texts go to
 * free functions.
 */
#include "app/shell/view_commands.h"

#include "app/shell/event_routing.h"
#include "app/shell/open_drawings.h"
#include "app/shell/tools.h"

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
    AnnounceAddedEntity(drawing, block, entity);
}

std::u16string CurrentViewForCommands::DecimalText(double value, int decimals) const
{
    // FormatDecimal takes the count before the value; false leaves out the plus sign.
    return FormatDecimal(decimals, false, value);
}

// The leading :: reaches the free function; without it this method would call itself.
void CurrentViewForCommands::SetStatusText(int panel, const std::u16string& text)
{
    ::SetStatusText(panel, text);
}
