/*
 * Fills the start context, moves it into the main form and runs the message loop, so whatever the
 * form needs must be set before that move.
 */
#include "app/main_window/program_entry.h"

#include "app/desktop/help.h"
#include "app/desktop/tools.h"
#include "app/desktop/user_folders.h"
#include "app/main_window/main_form.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"

#include "platform/core/utf.h"
#include "platform/ui/message_queue.h"

#include <exception>

int RunProgram()
{
    ProgramContext start;
    start.helpFile = HelpFilePath(u"Veldra.html");
    start.inventoryTemplateFolder = GetProgramFolder();
    PrepareUserFolders(start, u"Veldra");
    CreateStaticWrappers();
    try {
        TMainForm form(std::move(start));
        form.Show(true);
        platform::RunApplicationLoop();
    } catch (const std::exception& error) {
        // What the form or the loop throws ends here, and the exit code is still 0.
        ShowInfoMessage(platform::Utf8ToUtf16(error.what()), u"");
    }
    return 0;
}
