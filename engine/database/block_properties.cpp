// The block's property table through the engine's value cells: base point, units, what kind of block
// it is and how many entities it holds and has selected.
#include "database/block.h"
#include "database/prop_table.h"

namespace kx {

std::span<const KxPropSpec<KxDbBlock>> KxDbBlock::PropTable()
{
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // Names of generated blocks: the test is case-sensitive.
    static constexpr KxPropSpec<KxDbBlock> kProps[] = {
        {{kPropBlockBaseX, 0, 0, nullptr},
         "kxPropBlockBaseX",
         KxPropValue::Float,
         [](const KxDbBlock& o, Cells& cells) { return (cells.floatValue = o.baseX_, true); },
         [](KxDbBlock& o, const Cells& cells, Cell) { return (o.SetBaseX(cells.floatValue), true); }},
        {{kPropBlockBaseY, 0, 0, nullptr},
         "kxPropBlockBaseY",
         KxPropValue::Float,
         [](const KxDbBlock& o, Cells& cells) { return (cells.floatValue = o.baseY_, true); },
         [](KxDbBlock& o, const Cells& cells, Cell) { return (o.SetBaseY(cells.floatValue), true); }},
        {{kPropBlockBaseZ, 0, 0, nullptr},
         "kxPropBlockBaseZ",
         KxPropValue::Float,
         [](const KxDbBlock& o, Cells& cells) { return (cells.floatValue = o.baseZ_, true); },
         [](KxDbBlock& o, const Cells& cells, Cell) { return (o.SetBaseZ(cells.floatValue), true); }},
        {{kPropBlockUserFlag, 0, 0, nullptr},
         "kxPropBlockUserFlag",
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = (o.Flags() & kBlockFlagUser) != 0, true); },
         [](KxDbBlock& o, const Cells& cells, Cell) { return (o.SetUserFlag(cells.boolValue), true); }},
        {{kPropBlockUnits, 0, 0, nullptr},
         "kxPropBlockUnits",
         KxPropValue::Int,
         [](const KxDbBlock& o, Cells& cells) { return (cells.intValue = o.GetUnits(), true); },
         [](KxDbBlock& o, const Cells& cells, Cell) { return (o.SetUnits(cells.intValue), true); }},
        {{kPropBlockUnitScale, 0, 0, nullptr},
         "kxPropBlockUnitScale",
         KxPropValue::Float,
         [](const KxDbBlock& o, Cells& cells) { return (cells.floatValue = o.GetUnitScale(), true); }},
        {{kPropBlockIsModelSpace, 0, 0, nullptr},
         "kxPropBlockIsModelSpace",
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.type_ == kBlockModelSpace, true); }},
        {{kPropBlockIsPaperSpace, 0, 0, nullptr},
         "kxPropBlockIsPaperSpace",
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.type_ == kBlockPaperSpace, true); }},
        {{kPropBlockIsSpace, 0, 0, nullptr},
         "kxPropBlockIsSpace",
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.type_ != kBlockOrdinary, true); }},
        {{kPropBlockIsOrdinary, 0, 0, nullptr},
         "kxPropBlockIsOrdinary",
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.type_ == kBlockOrdinary, true); }},
        {{kPropBlockIsSystem, 0, 0, nullptr},
         "kxPropBlockIsSystem",
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kBlockFlagSystem) != 0, true);
         }},
        {{kPropBlockIsDimension, 0, 0, nullptr},
         "kxPropBlockIsDimension",
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.Name().starts_with(u"*D"), true); }},
        {{kPropBlockIsHatch, 0, 0, nullptr},
         "kxPropBlockIsHatch",
         KxPropValue::Bool,
         [](const KxDbBlock& o, Cells& cells) { return (cells.boolValue = o.Name().starts_with(u"*H"), true); }},
        {{kPropBlockEntityCount, 0, 0, nullptr},
         "kxPropBlockEntityCount",
         KxPropValue::Int,
         [](const KxDbBlock& o, Cells& cells) { return (cells.intValue = o.CountEnts(), true); }},
        {{kPropBlockSelectedCount, 0, 0, nullptr},
         "kxPropBlockSelectedCount",
         KxPropValue::Int,
         [](const KxDbBlock& o, Cells& cells) { return (cells.intValue = o.selection_.Count(), true); }},
        {{kPropBlockHasAttDefs, 0, 0, nullptr},
         "kxPropBlockHasAttDefs",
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
