#include "app/desktop/help.h"

#include "app/desktop/tools.h"

#include "platform/core/file_system.h"

namespace help_detail {

std::u16string helpFileName;

} // namespace help_detail

void SetHelpFileName(std::u16string name)
{
    help_detail::helpFileName = std::move(name);
}

std::u16string HelpFilePath()
{
    return GetProgramFolder() + help_detail::helpFileName;
}

void ShowHelpTopic(int)
{
    const std::u16string help = HelpFilePath();
    if (platform::FileExists(help))
        OpenWithViewer(help);
    else
        ShowInfoMessage(u"Le fichier d'aide '" + help + u"' est inconnu !", u"");
}
