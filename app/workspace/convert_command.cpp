/*
 * Splits one conversion between Start and Finish. Start fills both lists and shows the bar; GO
 * only marks the choice as confirmed and asks the engine to stop the command. Finish then reads
 * the systems from the texts of the two boxes, so it converts before it puts the bar away.
 */
#include "app/workspace/convert_command.h"

#include "app/model/engine_api.h"
#include "app/view/open_drawings.h"

#include <vector>

void FillSystemBox(platform::forms::ComboBox& box, const GeoConversion::CConversion& converter)
{
    std::vector<GeoConversion::SystemEntry> entries;
    converter.FillSystemList(entries);
    box.Clear();
    for (const auto& [text, code] : entries)
        box.Add(text, code);
}

int ccConvert::Start(int)
{
    FillSystemBox(bar_.source, converter);
    FillSystemBox(bar_.destination, converter);
    bar_.show();
    // GO confirms: the engine ends the command, whose end applies the choice.
    running = true;
    bar_.go->OnExecute = [this](platform::forms::Action&) {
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
    if (confirmed) {
        // Start does not reset this, so a later run ended without GO would convert too.
        confirmed = false;
        EngineApi::kxEventsEnable(0);
        converter.SetSource(bar_.source.Text());
        converter.SetDestination(bar_.destination.Text());
        EngineApi::kxEventsEnable(1);
        bar_.convertDrawing(converter);
    }
    bar_.putAway();
}
