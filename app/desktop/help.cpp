#include "app/desktop/help.h"

#include "app/desktop/tools.h"
#include "app/model/program_context.h"

#include "platform/core/file_system.h"

std::u16string HelpFilePath()
{
    const ProgramContext* program = FindProgram();
    return GetProgramFolder() + (program ? program->helpFileName : std::u16string());
}

void ShowHelpTopic(int)
{
    const std::u16string help = HelpFilePath();
    if (platform::FileExists(help))
        OpenWithViewer(help);
    else
        ShowInfoMessage(u"Le fichier d'aide '" + help + u"' est inconnu !", u"");
}
