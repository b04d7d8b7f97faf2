#include "app/shell/convert_command.h"

#include "app/model/engine_api.h"
#include "app/shell/open_drawings.h"
#include "app/shell/workspace_form.h"

int ccConvert::Start(int)
{
    if (!G)
        return 0;
    FillSystemBox(G->cbSource, converter);
    FillSystemBox(G->cbDest, converter);
    G->DockToolBar(G->tbConvert);
    // GO confirms: the engine ends the command, whose end applies the choice.
    running = true;
    G->GoConvert->OnExecute = [this](platform::forms::Action&) {
        if (!running)
            return;
        confirmed = true;
        EngineApi::kxWndStopCommand(ViewWindow());
    };
    return 0;
}

void ccConvert::Finish()
{
    running = false;
    if (!G)
        return;
    if (confirmed && V) {
        confirmed = false;
        EngineApi::kxEventsEnable(0);
        converter.SetSource(G->cbSource.Text());
        converter.SetDestination(G->cbDest.Text());
        EngineApi::kxEventsEnable(1);
        V->ConvertDrawing(converter);
    }
    G->RestoreToolBars();
    G->DockTakeoffBar(); // brought home with the conversion bar, it comes back when that one goes
}
