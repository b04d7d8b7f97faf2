/*
 * Binds the icon picker's callbacks to the program's message box, status text, connection test and
 * folders.
 */
#include "app/main_window/icon_server.h"

#include "app/commands/program_command.h"
#include "app/desktop/program_settings.h"
#include "app/desktop/tools.h"
#include "app/model/program_context.h"

IconPickerServices ProgramIconPickerServices(const ProgramContext& program, CommandView& view)
{
    IconPickerServices services;
    services.connectionTest = IsInternetConnected;
    services.showMessage = [](const std::u16string& text) { ShowInfoMessage(text, u""); };
    services.showStatus = [&view](const std::u16string& text) { view.SetStatusText(3, text); };
    // Both folders are looked up at each call, not when the services are built, so a later change
    // is seen.
    services.cacheFolder = [&program] { return program.generalFolder; };
    services.iconFolder = [&program] { return ReadSetting(program.generalFolder, u"KML", u"ICONES", u""); };
    return services;
}
