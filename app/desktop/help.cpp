#include "app/desktop/help.h"

#include "app/desktop/tools.h"
#include "app/desktop/user_folders.h"

#include "platform/core/file_system.h"

std::u16string HelpFilePath()
{
    return GetProgramFolder() + HelpFileName;
}

void ShowHelpTopic(int)
{
    const std::u16string help = HelpFilePath();
    if (platform::FileExists(help))
        OpenWithViewer(help);
    else
        ShowInfoMessage(u"Le fichier d'aide '" + help + u"' est inconnu !", u"");
}
