/*
 * Fills the engine-wide alias list from a fixed table, such as Z for ZOOM, and replaces whatever
 * the list held before.
 */
#include "commands/command_state.h"

namespace kx {

int SetDefaultAliases()
{
    static const std::pair<const char16_t*, const char16_t*> kDefaults[] = {
        {u"Z", u"ZOOM"},     {u"SN", u"SNAP"},     {u"L", u"LINE"},        {u"C", u"CIRCLE"},  {u"A", u"ARC"},
        {u"EL", u"ELLIPSE"}, {u"T", u"TEXT"},      {u"MT", u"MTEXT"},      {u"I", u"INSERT"},  {u"LA", u"LAYER"},
        {u"COL", u"COLOR"},  {u"LT", u"LINETYPE"}, {u"LW", u"LINEWEIGHT"}, {u"ST", u"STYLE"},  {u"B", u"BLOCK"},
        {u"E", u"ERASE"},    {u"CO", u"COPY"},     {u"M", u"MOVE"},        {u"RO", u"ROTATE"}, {u"OPT", u"OPTIONS"},
        {u"PLU", u"PLUGIN"}, {u"LIM", u"LIMITS"},  {u"RE", u"REGEN"},      {u"PU", u"PURGE"},  {u"BEZ", u"BEZIER"},
        {u"3DF", u"3DFACE"},
    };
    std::vector<KxCmdAlias>& aliases = CommandState().aliases;
    // Without this a second call would list the defaults twice; aliases added since the last call
    // are lost too.
    aliases.clear();
    for (const auto& [alias, command] : kDefaults)
        aliases.emplace_back(alias, command);
    // Gives 26 with the present table.
    return int(aliases.size());
}

} // namespace kx
