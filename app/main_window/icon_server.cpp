#include "app/main_window/icon_server.h"

#include "app/desktop/program_settings.h"
#include "app/desktop/tools.h"
#include "app/model/program_context.h"
#include "app/view/open_drawings.h"

IconPickerServices ProgramIconPickerServices(const ProgramContext& program)
{
    IconPickerServices services;
    services.connectionTest = IsInternetConnected;
    services.showMessage = [](const std::u16string& text) { ShowInfoMessage(text, u""); };
    services.showStatus = [&program](const std::u16string& text) { SetStatusText(program, 3, text); };
    services.cacheFolder = [&program] { return program.generalFolder; };
    services.iconFolder = [&program] { return ReadSetting(program.generalFolder, u"KML", u"ICONES", u""); };
    return services;
}
