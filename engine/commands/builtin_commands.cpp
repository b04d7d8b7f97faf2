#include "commands/builtin_commands.h"

#include "commands/command.h"
#include "commands/window.h"

#include <map>

namespace kx {

namespace builtin_commands_detail {

using platform::Cursor;

constexpr KxBuiltInCommand kCommands[] = {
    {u"ZOOM", 421, Cursor::None},      {u"ZOOMRT", 420, Cursor::SizeNS}, {u"PANRT", 419, Cursor::SizeAll},
    {u"LAYER", 501, Cursor::None},     {u"POINT", 201, Cursor::None},    {u"LINE", 202, Cursor::None},
    {u"XLINE", 203, Cursor::None},     {u"RAY", 204, Cursor::None},      {u"PLINE", 205, Cursor::None},
    {u"POLYGON", 206, Cursor::None},   {u"SPLINE", 241, Cursor::None},   {u"MLINE", 240, Cursor::None},
    {u"RECT", 207, Cursor::None},      {u"CIRCLE", 208, Cursor::None},   {u"ARC", 209, Cursor::None},
    {u"ELLIPSE", 210, Cursor::None},   {u"TEXT", 211, Cursor::None},     {u"MTEXT", 212, Cursor::None},
    {u"ATEXT", 213, Cursor::None},     {u"WTEXT", 220, Cursor::None},    {u"IMAGE", 510, Cursor::None},
    {u"BLOCK", 508, Cursor::None},     {u"BLOCKS", 509, Cursor::None},   {u"INSERT", 214, Cursor::None},
    {u"BASEPOINT", 216, Cursor::None}, {u"ATTDEF", 217, Cursor::None},   {u"HATCH", 218, Cursor::None},
    {u"BOUNDARY", 219, Cursor::None},  {u"3DFACE", 245, Cursor::None},   {u"DIMROT", 231, Cursor::None},
    {u"DIMALI", 232, Cursor::None},    {u"DIMORD", 233, Cursor::None},   {u"DIMRAD", 234, Cursor::None},
    {u"DIMDIA", 235, Cursor::None},    {u"DIMANG", 236, Cursor::None},   {u"LEADER", 237, Cursor::None},
    {u"CENTER", 238, Cursor::None},    {u"VPORT", 215, Cursor::None},    {u"RPLAN", 242, Cursor::None},
    {u"BEZIER", 243, Cursor::None},    {u"PRINT", 7, Cursor::None},      {u"RASTERIZE", 8, Cursor::None},
    {u"ERASE", 307, Cursor::None},     {u"COPY", 306, Cursor::None},     {u"MOVE", 308, Cursor::None},
    {u"SCALE", 310, Cursor::None},     {u"ROTATE", 309, Cursor::None},   {u"MIRROR", 311, Cursor::None},
    {u"EXPLODE", 312, Cursor::None},   {u"ORDER", 316, Cursor::None},    {u"JOIN", 314, Cursor::None},
    {u"OFFSET", 320, Cursor::None},    {u"TRIM", 318, Cursor::None},     {u"EXTEND", 319, Cursor::None},
    {u"BREAK", 321, Cursor::None},     {u"STRETCH", 322, Cursor::None},  {u"FILLET", 323, Cursor::None},
    {u"SWAPTINTR", 332, Cursor::None}, {u"DELTINTR", 333, Cursor::None}, {u"PASTE", 303, Cursor::None},
    {u"DIST", 124, Cursor::None},      {u"AREA", 125, Cursor::None},     {u"SELPGON", 126, Cursor::None},
};

// Code registers its makers, so the table outlives the engine context's resets.
std::map<int, KxCommandMaker>& Makers()
{
    static std::map<int, KxCommandMaker> makers;
    return makers;
}

} // namespace builtin_commands_detail

std::span<const KxBuiltInCommand> BuiltInCommands()
{
    return builtin_commands_detail::kCommands;
}

void RegisterBuiltInCommand(int id, KxCommandMaker make)
{
    if (make)
        builtin_commands_detail::Makers()[id] = make;
    else
        builtin_commands_detail::Makers().erase(id);
}

void CreateBuiltInCommands(KxWindow& window)
{
    const auto& makers = builtin_commands_detail::Makers();
    for (const KxBuiltInCommand& entry : BuiltInCommands())
        if (auto maker = makers.find(entry.id); maker != makers.end())
            window.AddCommand(maker->second(entry, window));
}

} // namespace kx
