// The block's property table through the engine's value cells: base point, units, what kind of block
// it is and how many entities it holds and has selected.
#include "database/block.h"
#include "database/prop_table.h"
#include "foundation/property_ids.h"

namespace kx {

std::span<const KxPropSpec<KxDbBlock>> KxDbBlock::PropTable()
{
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // Names of generated blocks: the test is case-sensitive.
    static constexpr KxPropSpec<KxDbBlock> kProps[] = {
        {{kxPropBlockBaseX, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbBlock& o, Cells& cells) { return (cells.floatValue = o.baseX_, true); },
         [](KxDbBlock& o, const Cells& cells, Cell) { return (o.SetBaseX(cells.floatValue), true); }},
        {{kxPropBlockBaseY, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbBlock& o, Cells& cells) { return (cells.floatValue = o.baseY_, true); },
         [](KxDbBlock& o, const Cells& cells, Cell) { return (o.SetBaseY(cells.floatValue), true); }},
        {{kxPropBlockBaseZ, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbBlock& o, Cells& cells) { return (cells.floatValue = o.baseZ_, true); },
         [](KxDbBlock& o, const Cells& cells, Cell) { return (o.SetBaseZ(cells.floatValue), true); }},
        {{kxPropBlockUserFlag, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = (o.Flags() & kBlockFlagUser) != 0, true); },
         [](KxDbBlock& o, const Cells& cells, Cell) { return (o.SetUserFlag(cells.boolValue), true); }},
        {{kxPropBlockUnits, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbBlock& o, Cells& cells) { return (cells.intValue = o.GetUnits(), true); },
         [](KxDbBlock& o, const Cells& cells, Cell) { return (o.SetUnits(cells.intValue), true); }},
        {{kxPropBlockUnitScale, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbBlock& o, Cells& cells) { return (cells.floatValue = o.GetUnitScale(), true); }},
        {{kxPropBlockIsModelSpace, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.type_ == kBlockModelSpace, true); }},
        {{kxPropBlockIsPaperSpace, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.type_ == kBlockPaperSpace, true); }},
        {{kxPropBlockIsSpace, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.type_ != kBlockOrdinary, true); }},
        {{kxPropBlockIsOrdinary, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.type_ == kBlockOrdinary, true); }},
        {{kxPropBlockIsSystem, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kBlockFlagSystem) != 0, true);
         }},
        {{kxPropBlockIsDimension, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.Name().starts_with(u"*D"), true); }},
        {{kxPropBlockIsHatch, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.Name().starts_with(u"*H"), true); }},
        {{kxPropBlockEntityCount, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbBlock& o, Cells& cells) { return (cells.intValue = o.CountEnts(), true); }},
        {{kxPropBlockSelectedCount, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbBlock& o, Cells& cells) { return (cells.intValue = o.selection_.Count(), true); }},
        {{kxPropBlockHasAttDefs, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kBlockFlagHasAttDefs) != 0, true);
         }},
    };
    return kProps;
}

bool KxDbBlock::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbBlock::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
