// The block's properties through the engine's value cells: base point, units, what kind of block it
// is and how many entities it holds and has selected.
#include "database/block.h"
#include "foundation/property_cells.h"

namespace kx {

bool KxDbBlock::GetProp(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    auto answer = [&](bool value) {
        cells.boolValue = value;
        return true;
    };
    auto real = [&](double value) {
        cells.floatValue = value;
        return true;
    };
    auto integer = [&](int32_t value) {
        cells.intValue = value;
        return true;
    };
    // Names of generated blocks: the test is case-sensitive.
    auto named = [&](std::u16string_view prefix) { return Name().starts_with(prefix); };
    switch (propertyId) {
    case kPropBlockBaseX:
        return real(baseX_);
    case kPropBlockBaseY:
        return real(baseY_);
    case kPropBlockBaseZ:
        return real(baseZ_);
    case kPropBlockUserFlag:
        return answer((Flags() & kBlockFlagUser) != 0);
    case kPropBlockUnits:
        return integer(GetUnits());
    case kPropBlockUnitScale:
        return real(GetUnitScale());
    case kPropBlockIsModelSpace:
        return answer(type_ == kBlockModelSpace);
    case kPropBlockIsPaperSpace:
        return answer(type_ == kBlockPaperSpace);
    case kPropBlockIsSpace:
        return answer(type_ != kBlockOrdinary);
    case kPropBlockIsOrdinary:
        return answer(type_ == kBlockOrdinary);
    case kPropBlockIsSystem:
        return answer((Flags() & kBlockFlagSystem) != 0);
    case kPropBlockIsDimension:
        return answer(named(u"*D"));
    case kPropBlockIsHatch:
        return answer(named(u"*H"));
    case kPropBlockEntityCount:
        return integer(CountEnts());
    case kPropBlockSelectedCount:
        return integer(selection_.Count());
    case kPropBlockHasAttDefs:
        return answer((Flags() & kBlockFlagHasAttDefs) != 0);
    default:
        return false;
    }
}

bool KxDbBlock::PutProp(int propertyId)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropBlockBaseX:
        SetBaseX(cells.floatValue);
        return true;
    case kPropBlockBaseY:
        SetBaseY(cells.floatValue);
        return true;
    case kPropBlockBaseZ:
        SetBaseZ(cells.floatValue);
        return true;
    case kPropBlockUserFlag:
        SetUserFlag(cells.boolValue);
        return true;
    case kPropBlockUnits:
        SetUnits(cells.intValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
