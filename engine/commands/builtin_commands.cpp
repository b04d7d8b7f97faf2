/*
 * Joins a fixed table of command names and ids to the makers that command classes register for
 * those ids. Registration happens while static objects are initialized, and CreateBuiltInCommands
 * later walks the table and builds a command for each entry that has a maker. The id is the only
 * link between the two sides.
 */
#include "commands/builtin_commands.h"

#include "commands/command.h"
#include "commands/window.h"
#include "foundation/engine_cursors.h"

#include <map>

namespace kx {

namespace builtin_commands_detail {

// The order of the rows is the order of creation. A row without a registered maker is skipped, so
// a name here does not by itself give a working command.
constexpr KxBuiltInCommand kCommands[] = {
    {u"ZOOM", 421, 0},
    {u"ZOOMRT", 420, kZoomCursor},
    {u"PANRT", 419, kPanCursor},
    {u"LAYER", 501, 0},
    {u"POINT", 201, 0},
    {u"LINE", 202, 0},
    {u"XLINE", 203, 0},
    {u"RAY", 204, 0},
    {u"PLINE", 205, 0},
    {u"POLYGON", 206, 0},
    {u"SPLINE", 241, 0},
    {u"MLINE", 240, 0},
    {u"RECT", 207, 0},
    {u"CIRCLE", 208, 0},
    {u"ARC", 209, 0},
    {u"ELLIPSE", 210, 0},
    {u"TEXT", 211, 0},
    {u"MTEXT", 212, 0},
    {u"ATEXT", 213, 0},
    {u"WTEXT", 220, 0},
    {u"IMAGE", 510, 0},
    {u"BLOCK", 508, 0},
    {u"BLOCKS", 509, 0},
    {u"INSERT", 214, 0},
    {u"BASEPOINT", 216, 0},
    {u"ATTDEF", 217, 0},
    {u"HATCH", 218, 0},
    {u"BOUNDARY", 219, 0},
    {u"3DFACE", 245, 0},
    {u"DIMROT", 231, 0},
    {u"DIMALI", 232, 0},
    {u"DIMORD", 233, 0},
    {u"DIMRAD", 234, 0},
    {u"DIMDIA", 235, 0},
    {u"DIMANG", 236, 0},
    {u"LEADER", 237, 0},
    {u"CENTER", 238, 0},
    {u"VPORT", 215, 0},
    {u"RPLAN", 242, 0},
    {u"BEZIER", 243, 0},
    {u"PRINT", 7, 0},
    {u"RASTERIZE", 8, 0},
    {u"ERASE", 307, 0},
    {u"COPY", 306, 0},
    {u"MOVE", 308, 0},
    {u"SCALE", 310, 0},
    {u"ROTATE", 309, 0},
    {u"MIRROR", 311, 0},
    {u"EXPLODE", 312, 0},
    {u"ORDER", 316, 0},
    {u"JOIN", 314, 0},
    {u"OFFSET", 320, 0},
    {u"TRIM", 318, 0},
    {u"EXTEND", 319, 0},
    {u"BREAK", 321, 0},
    {u"STRETCH", 322, 0},
    {u"FILLET", 323, 0},
    {u"SWAPTINTR", 332, 0},
    {u"DELTINTR", 333, 0},
    {u"PASTE", 303, 0},
    {u"DIST", 124, 0},
    {u"AREA", 125, 0},
    {u"SELPGON", 126, 0},
};

// Code registers its makers, so the table outlives the engine context's resets.
std::map<int, KxCommandMaker>& Makers()
{
    // Created on the first call, so a registration from another source file's static initializer
    // works whatever order those files are initialized in.
    static std::map<int, KxCommandMaker> makers;
    return makers;
}

} // namespace builtin_commands_detail

std::span<const KxBuiltInCommand> BuiltInCommands()
{
    return builtin_commands_detail::kCommands;
}

KxCommandMaker RegisterBuiltInCommand(int id, KxCommandMaker make)
{
    auto& makers = builtin_commands_detail::Makers();
    const auto found = makers.find(id);
    // Copied before the entry is overwritten or erased. The first registration for 219 returns
    // null, a second returns the first maker, and passing null then returns the second and removes
    // it.
    const KxCommandMaker replaced = found == makers.end() ? nullptr : found->second;
    if (make)
        makers[id] = make;
    else if (found != makers.end())
        makers.erase(found);
    return replaced;
}

void CreateBuiltInCommands(KxWindow& window)
{
    const auto& makers = builtin_commands_detail::Makers();
    // Walking the table, not the map, keeps the table's order: ZOOM (421) comes before ZOOMRT
    // (420), which the map would reverse. A maker whose id has no row is not called.
    for (const KxBuiltInCommand& entry : BuiltInCommands())
        if (auto maker = makers.find(entry.id); maker != makers.end())
            window.AddCommand(maker->second(entry, window));
}

} // namespace kx
