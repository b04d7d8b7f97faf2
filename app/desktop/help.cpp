/*
 * Builds the help file's path and opens it; the folder and name are joined without adding a
 * separator.
 */
#include "app/desktop/help.h"

#include "app/desktop/tools.h"

#include "platform/core/file_system.h"

std::u16string HelpFilePath(const std::u16string& name)
{
    return GetProgramFolder() + name;
}

void ShowHelpTopic(const std::u16string& help, int)
{
    if (platform::FileExists(help))
        OpenWithViewer(help);
    else
        ShowInfoMessage(u"Le fichier d'aide '" + help + u"' est inconnu !", u"");
}
