#pragma once
// The program's Save As with the file dialog answered: the program's own format chosen and the name
// typed, then OK. A name typed without an extension is saved with ".kxd".
#include "app/program_context_fixture.h"
#include "app/workspace/workspace_form.h"

#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"

#include <string>

namespace shell_test {

inline void SaveDrawingAs(const std::u16string& typed)
{
    using namespace platform;
    ScriptDialog(kSaveFileTemplate,
                 {[typed](DialogDriver& d) {
                      d.Choose(file_dialog_id::Filter, 2); // the program's own format
                      d.Type(file_dialog_id::FileName, typed);
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    Workspace()->FindAction(u"fSaveAs").Execute();
}

} // namespace shell_test
