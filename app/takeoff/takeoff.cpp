/*
 * Groups the entities of a block into rows by key and sums their lengths and areas. A computation
 * first remembers which entities are switched off, then empties the rows, walks the block and
 * sorts the result. Both the walk and a merge pass through AddToRow, which finds or makes the row,
 * and Measure, which adds the entity to its totals. Counting and switched-off entities with the
 * same key stay in separate rows. Rows are held by pointer, so sorting or adding rows does not
 * move them in memory.
 */
#include "app/takeoff/takeoff.h"

#include "app/desktop/info_message.h"
#include "app/desktop/long_work.h"
#include "app/model/engine_events.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"

#include <algorithm>

namespace takeoff_detail {

// The caller owns the wrapper, and must test it for null before use; the type that the factory
// reports is not needed here.
std::unique_ptr<cEnt> WrapperOf(KxHandle entity)
{
    int type = 0;
    return std::unique_ptr<cEnt>(CreateEntityWrapper(entity, type));
}

bool IsMeasurable(KxHandle entity)
{
    return PropBool(PropHandle(entity, kxPropEntLayer), kxPropLayerOn) && !PropBool(entity, kxPropEntErased) &&
        PropBool(entity, kxPropEntShown);
}

} // namespace takeoff_detail

cMetre::cMetre() = default;

cMetre::cMetre(KxHandle measured) : measuredBlock(measured) {}

cMetre::~cMetre()
{
    // The window goes before the rows it shows.
    window.reset();
    ClearRows();
}

int cMetre::ClearRows()
{
    rows.clear();
    ++rowsMade;
    return 1;
}

// Must run before the rows are emptied, as they alone hold the current switches. Entities found in
// no present row keep their remembered state, so one switched off while a layer is measured stays
// off after another layer has been computed.
void cMetre::RememberSwitchedOff()
{
    for (const auto& row : rows)
        for (int i = 0; i < row->entities.Count(); ++i) {
            if (row->excluded)
                switchedOff.insert(row->entities.Get(i));
            else
                switchedOff.erase(row->entities.Get(i));
        }
}

void cMetre::Measure(cUnMetre& row, KxHandle entity)
{
    // The count grows even without a wrapper, so a row can count entities that add nothing to its
    // length and area.
    ++row.count;
    if (const std::unique_ptr<cEnt> wrapper = takeoff_detail::WrapperOf(entity)) {
        row.length += wrapper->Length();
        row.area += wrapper->Area();
    }
    row.entities.Append(entity);
}

void cMetre::AddEntity(KxHandle entity)
{
    AddToRow(entity, false);
}

// Answers null, with nothing measured, when no key can be made for the entity.
cUnMetre* cMetre::AddToRow(KxHandle entity, bool excluded)
{
    RowKey key;
    if (!MakeRowKey(entity, *this, key))
        return nullptr;
    // The key alone is not enough: two rows may share it, one counting and one switched off.
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const auto& row) { return row->MatchesKey(key) && row->excluded == excluded; });
    cUnMetre* row = found == rows.end() ? nullptr : found->get();
    if (!row) {
        rows.push_back(std::make_unique<cUnMetre>(PropHandle(entity, kxPropEntOwnerBlock)));
        row = rows.back().get();
        static_cast<RowKey&>(*row) = key;
        row->excluded = excluded;
    }
    Measure(*row, entity);
    return row;
}

cUnMetre* cMetre::FindRow(const RowKey& key) const
{
    const int i = FindRowIndex(key);
    return i < 0 ? nullptr : rows[i].get();
}

// Takes the first row with the key, whether it counts or is switched off.
int cMetre::FindRowIndex(const RowKey& key) const
{
    for (int i = 0; i < GetRowCount(); ++i)
        if (rows[i]->MatchesKey(key))
            return i;
    return -1;
}

bool cMetre::Gather(KxHandle block, KxHandle layer, LongWork* work)
{
    // Lives until the function returns, so a cancelled walk also ends the pause.
    const EngineEventsPause pause;
    cSelect gathered;
    gathered.LoadAll(block, layer, false);
    for (int i = 0; i < gathered.Count(); ++i) {
        if (work && !work->Step(i, gathered.Count()))
            return false;
        if (const KxHandle entity = gathered.Get(i); takeoff_detail::IsMeasurable(entity))
            AddToRow(entity, switchedOff.contains(entity));
    }
    // Stable, so rows that compare equal stay in the order in which their first entities were met.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return CompareRows(*a, *b) < 0; });
    return true;
}

int cMetre::Compute(KxHandle block, KxHandle layer)
{
    RememberSwitchedOff();
    ClearRows();
    Gather(block, layer, nullptr);
    return GetRowCount();
}

// On a cancel both the rows and the remembered switches are put back. The number of remakings then
// stays unchanged, because the same row objects are still in place.
bool cMetre::Compute(KxHandle block, KxHandle layer, LongWork& work)
{
    // The rows shown live on until the new ones are whole: the window points at them.
    const std::unordered_set<KxHandle> switchedOffBefore = switchedOff;
    RememberSwitchedOff();
    std::vector<std::unique_ptr<cUnMetre>> before;
    before.swap(rows);
    if (Gather(block, layer, &work)) {
        ++rowsMade;
        return true;
    }
    rows = std::move(before);
    switchedOff = switchedOffBefore;
    return false;
}

int cMetre::ComputeByLayer(KxHandle block, KxHandle layer)
{
    // Overwrites the grouping of this take-off, which later computations and merges go on using.
    static_cast<TakeoffGrouping&>(*this) = {1, 0, 0, 1, 0};
    return Compute(block, layer);
}

int cMetre::ComputeByLayerAndColour(KxHandle block, KxHandle layer)
{
    static_cast<TakeoffGrouping&>(*this) = {1, 0, 1, 0, 0};
    return Compute(block, layer);
}

cUnMetre* cMetre::GetRow(int i) const
{
    return i >= 0 && i < GetRowCount() ? rows[i].get() : nullptr;
}

int cMetre::IndexOfRow(const cUnMetre* row) const
{
    for (int i = 0; i < GetRowCount(); ++i)
        if (rows[i].get() == row)
            return i;
    return -1;
}

double cMetre::EntityLength(KxHandle entity)
{
    const std::unique_ptr<cEnt> wrapper = takeoff_detail::WrapperOf(entity);
    return wrapper ? wrapper->Length() : 0;
}

double cMetre::EntityArea(KxHandle entity)
{
    const std::unique_ptr<cEnt> wrapper = takeoff_detail::WrapperOf(entity);
    return wrapper ? wrapper->Area() : 0;
}

// With three source entities of which the second is of another kind, the first is moved, the
// second and third are measured back into the source, and the answer is 0.
int cMetre::MergeRows(cUnMetre* source, cUnMetre* target)
{
    if (!source || !target || source == target || !source->entities.Count() || !target->entities.Count())
        return 0;
    // The target's first entity is the model for the properties copied below.
    const KxHandle model = target->entities.Get(0);
    const int modelType = PropInt(model, kxPropEntKind);
    // Each entity leaves the source once and is measured again where its new key puts it; one that
    // keeps the source's key comes back to it instead of going round for ever.
    std::vector<KxHandle> moving;
    // The list is copied first because the source row is emptied next and may receive entities
    // again during the loop.
    for (int i = 0; i < source->entities.Count(); ++i)
        moving.push_back(source->entities.Get(i));
    source->entities.Clear();
    source->count = 0;
    source->length = source->area = 0;
    for (size_t i = 0; i < moving.size(); ++i) {
        const KxHandle e = moving[i];
        if (PropInt(e, kxPropEntKind) != modelType) {
            for (size_t j = i; j < moving.size(); ++j)
                Measure(*source, moving[j]);
            ShowInfoMessage(u"On ne peut fusionner que des objets de même Type", u"");
            return 0;
        }
        // The copy gives the model's colour number as well: rewriting it as an explicit RGB colour
        // would key the entity into a row of its own instead of the target.
        EngineApi::kxEntCopyBase(e, model);
        // Layer, line type and polyline width are copied only when the grouping has them on;
        // otherwise these lines leave them alone.
        if (byLayer)
            PutHandle(e, kxPropEntLayer, PropHandle(model, kxPropEntLayer));
        if (byLineType)
            PutHandle(e, kxPropEntLinetype, PropHandle(model, kxPropEntLinetype));
        if (modelType == kxEntPolyline && byWidth)
            PutFloat(e, kxPropPlineConstWidth, PropFloat(model, kxPropPlineConstWidth));
        EngineApi::kxEntUpdate(e);
        // Comes after the property changes, since the key and the measures are read from the
        // entity as it now stands.
        AddToRow(e, target->excluded);
    }
    // Deleting frees the row, so the caller must not use its source pointer after a complete
    // merge.
    if (!source->entities.Count())
        DeleteRow(source);
    return target->entities.Count();
}

// A pointer that matches no row, null included, is ignored. Later rows move down by one index.
void cMetre::DeleteRow(cUnMetre* row)
{
    const int i = IndexOfRow(row);
    if (i < 0)
        return;
    rows.erase(rows.begin() + i);
}
