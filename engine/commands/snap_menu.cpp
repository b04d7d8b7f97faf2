// The object-snap override entries that commands and the drawing window put in their menus.
#include "commands/command.h"
#include "foundation/lang_tables.h"
#include "platform/ui/menu.h"

namespace kx {

// The ids put here come back as the menu's choice, and SnapOverrideMode turns one into the mode it
// stands for.
void KxCommand::AddSnapMenu(platform::Menu* menu)
{
    struct Entry {
        const char16_t* key; // none: a separator
        int id;
    };
    // The order is for display alone, so rows may move, but an id must keep its place in
    // SnapOverrideMode's table.
    static constexpr Entry kEntries[] = {
        {u"SNAP_MENU_ENDPOINT", 1102}, {u"SNAP_MENU_MIDPOINT", 1103},
        {u"SNAP_MENU_INTERSEC", 1107}, {nullptr, 0},
        {u"SNAP_MENU_CENTER", 1104},   {u"SNAP_MENU_QUADRANT", 1105},
        {u"SNAP_MENU_TANGENT", 1109},  {nullptr, 0},
        {u"SNAP_MENU_PERPEND", 1108},  {u"SNAP_MENU_NODE", 1101},
        {u"SNAP_MENU_INSERT", 1110},   {u"SNAP_MENU_NEAR", 1106},
        {u"SNAP_MENU_NONE", 1100},     {nullptr, 0},
        {u"SNAP_MENU_SETTINGS", 1111},
    };
    for (const Entry& entry : kEntries) {
        if (entry.key)
            platform::AppendMenuItem(menu, entry.id, GetLangText(entry.key));
        else
            platform::AppendMenuSeparator(menu);
    }
}

uint32_t KxCommand::SnapOverrideMode(int id)
{
    // Indexed by id - 1100, so 1107 gives kModes[7] = 32. An id outside 1100 to 1110, such as
    // 1111, gives 0.
    static constexpr uint32_t kModes[] = {1024, 1, 2, 4, 8, 256, 16, 32, 64, 128, 512};
    return id >= 1100 && id <= 1110 ? kModes[id - 1100] : 0;
}

} // namespace kx
