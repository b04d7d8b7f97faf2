/*
 * Keeps a single shared position and finds the entry again on each read by counting links from a
 * table's first entry.
 */
#include "engine/api/language_walk.h"

#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"

namespace kx {

namespace language_walk_detail {

// Positions, not entry addresses: the tables can be emptied or reloaded between two steps.
struct WalkState {
    bool started = false;
    size_t position = 0;
};

WalkState& Walk()
{
    return EngineArea<WalkState>();
}

const CVyLangStr* EntryAt(const CVyLangTable& table)
{
    if (!Walk().started)
        return nullptr;
    const CVyLangStr* entry = table.FirstEntry();
    // Position 2 follows two links; a shorter table ends the loop early with null.
    for (size_t i = 0; entry && i < Walk().position; ++i)
        entry = entry->NextEntry();
    return entry;
}

} // namespace language_walk_detail

const CVyLangStr* WalkDefaultEntry()
{
    return language_walk_detail::EntryAt(DefaultLangTable());
}

const CVyLangStr* WalkCurrentEntry()
{
    return language_walk_detail::EntryAt(CurrentLangTable());
}

bool StepLanguageWalk(std::u16string_view control)
{
    auto& walk = language_walk_detail::Walk();
    if (control == u"*F") {
        walk.started = true;
        walk.position = 0;
    } else if (control == u"*N") {
        // Also refuses a step before any "*F". With three unchanged default entries the position
        // stops at 3, whatever the current table's length.
        if (!WalkDefaultEntry())
            return false;
        ++walk.position;
    } else {
        return false;
    }
    return WalkDefaultEntry() != nullptr;
}

} // namespace kx
