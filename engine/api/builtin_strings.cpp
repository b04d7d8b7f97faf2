/*
 * Fills the language tables from empty: the reset has to come first, since it would wipe any
 * strings registered before it.
 */
#include "engine/api/builtin_strings.h"

#include "commands/command_strings.h"
#include "database/block_table.h"
#include "database/layout_settings.h"
#include "database/paper_size.h"
#include "database/view_table.h"
#include "dialogs/dialog_strings.h"
#include "entities/entity_strings.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "terrain/road_plan_strings.h"
#include "terrain/tin_strings.h"

namespace kx {

void RegisterBuiltinStrings()
{
    ResetLangTables();
    RegisterViewStrings();
    RegisterBlockStrings();
    RegisterPaperSizeStrings();
    RegisterLayoutStrings();
    RegisterEntityStrings();
    RegisterTinStrings();
    RegisterRoadPlanStrings();
    RegisterCommandStrings();
    RegisterDialogStrings();
    // Fired last, so that the host finds the built-in tags in place and its own texts are not
    // overwritten by them.
    FireHostEvent<HostEvent::AddStr>();
}

} // namespace kx
