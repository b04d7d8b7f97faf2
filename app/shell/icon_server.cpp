/*
 * Supplies the callbacks through which an icon picker reaches the program's connection test,
 * messages and folders.
 */
#include "app/shell/icon_server.h"

#include "app/shell/open_drawings.h"
#include "app/shell/program_settings.h"
#include "app/shell/tools.h"
#include "app/shell/user_folders.h"

IconPickerServices ProgramIconPickerServices()
{
    IconPickerServices services;
    services.connectionTest = IsInternetConnected;
    services.showMessage = [](const std::u16string& text) { ShowInfoMessage(text, u""); };
    services.showStatus = [](const std::u16string& text) { SetStatusText(3, text); };
    // Both folders are looked up at each call, so a change made later is seen.
    services.cacheFolder = [] { return GeneralFolder; };
    services.iconFolder = [] { return ReadSetting(u"KML", u"ICONES", u""); };
    return services;
}
