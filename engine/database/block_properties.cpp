// The block's property table through the engine's value cells: base point, units, what kind of block
// it is and how many entities it holds and has selected.
#include "database/block.h"
#include "database/prop_table.h"
#include "foundation/property_ids.h"

namespace kx {

// Each row ties a property identifier to a way to read it and, where a setter is given, a way to
// write it; the counts, the kind tests and the unit scale have none. The base point is read
// straight from its fields but written through setters. The kind rows test type_, so exactly one
// of IsSpace and IsOrdinary holds. A block named *D12 counts as a dimension block, *d12 does not.
std::span<const KxPropSpec<KxDbBlock>> KxDbBlock::PropTable()
{
    using enum KxPropValue;
    using B = KxDbBlock;
    // Names of generated blocks: the test is case-sensitive.
    static constexpr KxPropSpec<KxDbBlock> kProps[] = {
        ValueRow<B, &B::baseX_, &B::SetBaseX>(kxPropBlockBaseX),
        ValueRow<B, &B::baseY_, &B::SetBaseY>(kxPropBlockBaseY),
        ValueRow<B, &B::baseZ_, &B::SetBaseZ>(kxPropBlockBaseZ),
        ValueRow<B, FlagIsOn<kBlockFlagUser>{}, &B::SetUserFlag>(kxPropBlockUserFlag),
        ValueRow<B, &B::GetUnits, &B::SetUnits>(kxPropBlockUnits),
        ValueRow<B, &B::GetUnitScale>(kxPropBlockUnitScale),
        ValueRow<B, [](const B& o) { return o.type_ == kBlockModelSpace; }>(kxPropBlockIsModelSpace),
        ValueRow<B, [](const B& o) { return o.type_ == kBlockPaperSpace; }>(kxPropBlockIsPaperSpace),
        ValueRow<B, [](const B& o) { return o.type_ != kBlockOrdinary; }>(kxPropBlockIsSpace),
        ValueRow<B, [](const B& o) { return o.type_ == kBlockOrdinary; }>(kxPropBlockIsOrdinary),
        ValueRow<B, FlagIsOn<kBlockFlagSystem>{}>(kxPropBlockIsSystem),
        ValueRow<B, [](const B& o) { return o.Name().starts_with(u"*D"); }>(kxPropBlockIsDimension),
        ValueRow<B, [](const B& o) { return o.Name().starts_with(u"*H"); }>(kxPropBlockIsHatch),
        ValueRow<B, &B::CountEnts>(kxPropBlockEntityCount),
        ValueRow<B, [](const B& o) { return o.selection_.Count(); }>(kxPropBlockSelectedCount),
        ValueRow<B, FlagIsOn<kBlockFlagHasAttDefs>{}>(kxPropBlockHasAttDefs),
    };
    // The array is static, so the span stays valid after the return.
    return kProps;
}

bool KxDbBlock::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

// Shares its table with GetKindProp, so a new property needs only a row there.
bool KxDbBlock::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
