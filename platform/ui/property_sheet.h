#pragma once
// Property sheets: pages (child dialogs from templates) under tabs, with OK, Cancel and Apply.
// Stand-in for the Windows property sheet. Each page's procedure hears, as Notify with a
// NotifyHeader from the sheet: SetActive when it shows, KillActive when it would be left (answer
// non-zero to stay), Apply on OK or Apply (answer non-zero when its values are invalid) and Reset
// on Cancel. The sheet's result is kIdOk or kIdCancel.
#include "platform/ui/dialog.h"

#include <string>
#include <vector>

namespace platform {

inline constexpr char16_t kPropertySheetTemplate[] = u"PropertySheet";
namespace property_sheet_id {
inline constexpr int Tabs = 300, Apply = 303;
}
namespace property_sheet_notify {
inline constexpr std::uint32_t SetActive = 200, KillActive = 201, Apply = 202, Reset = 203;
}

struct PropertySheetPage {
    std::u16string templateName;
    std::u16string title;
    DialogProc procedure;
    std::intptr_t param = 0;
};

std::intptr_t ShowPropertySheet(Window* owner, std::u16string_view caption, std::vector<PropertySheetPage> pages,
                                int startPage);
// The page shown now and a page's window (none until the page was first shown).
int PropertySheetCurrentPage(Window* sheet);
Window* PropertySheetPageWindow(Window* sheet, int index);

} // namespace platform
