/*
 * Prepares the folders and shared objects, then shows the main window and runs the message loop
 * until it ends.
 */
#include "app/shell/program_entry.h"

#include "app/model/entity.h"
#include "app/shell/main_form.h"
#include "app/shell/tools.h"
#include "app/shell/user_folders.h"
#include "app/tables/table_window_report.h"

#include "platform/core/utf.h"
#include "platform/ui/message_queue.h"

#include <exception>

int RunProgram()
{
    HelpFileName = u"Veldra.chm";
    PrepareUserFolders(u"Veldra");
    InventoryFolders() = {GetProgramFolder(), TempFolder};
    CreateStaticWrappers();
    try {
        TMainForm form;
        MainForm = &form;
        form.Show(true);
        platform::RunApplicationLoop();
        MainForm = nullptr;
    } catch (const std::exception& error) {
        // Unwinding has already destroyed the form, so the pointer to it is cleared before the
        // message is shown.
        MainForm = nullptr;
        ShowInfoMessage(platform::Utf8ToUtf16(error.what()), u"");
    }
    return 0;
}
