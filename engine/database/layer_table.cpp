/*
 * Manages a drawing's layers together with the filter tree that selects which are listed and the
 * saved states that can restore their settings. The current filter is a flag inside the tree;
 * listing looks it up through CurrentFilter, and Shows then applies the table's inversion switch.
 * Filters are stored as a flat run of levels and rebuilt into a tree, with the current one found
 * again by name. Saved states are loaded by appending empty ones, reading into them and pruning at
 * the end. That pruning compares them with the drawing's layers, so the layers must be loaded
 * before the states.
 */
#include "database/layer_table.h"

#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_states.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/record_names.h"
#include "foundation/lang_tables.h"
#include "foundation/vy_stream.h"
#include "platform/core/ascii_case.h"

#include <algorithm>
#include <vector>

namespace kx {

namespace layer_table_detail {

// The longest current-filter name the file section reads.
constexpr size_t kMaxCurrentFilterName = 499;

} // namespace layer_table_detail

// Builds the same starting tree that ClearFiltersAndStates restores; a filter added to one belongs
// in the other too.
KxDbLayerTable::KxDbLayerTable(KxDbDrawing* drawing)
    : KxDbSymbolTable(drawing, KxObjectType::Layer),
      rootFilter_(KxLayFilterType::All, GetLangText(u"DG_LAY_F_ALL"))
{
    rootFilter_.AddChild(KxLayFilterType::AllUsed, GetLangText(u"DG_LAY_F_ALLUSED"));
    rootFilter_.SetCurrent(&rootFilter_);
}

KxDbLayer* KxDbLayerTable::FirstLayer() const
{
    return static_cast<KxDbLayer*>(First());
}

namespace layer_table_detail {

// A new layer without a name is numbered after the word the user's language has for a layer
// ("Calque1").
std::u16string NewLayerWord()
{
    return GetLangTextOr(u"DG_LAY_NEWNAME", u"Layer");
}

} // namespace layer_table_detail

// Settles the name before creating a record, so a refused name leaves the table as it was.
KxDbLayer* KxDbLayerTable::Add(std::u16string_view name, uint32_t color, KxDbLinetype* linetype, int32_t lineweight,
                               bool locked, bool on)
{
    std::optional<std::u16string> chosen =
        ChooseRecordName(*this, name, layer_table_detail::NewLayerWord(), kLastGeneratedName);
    if (!chosen)
        return nullptr;
    // Without a drawing there is nowhere to look up a linetype, and the layer is made with a null
    // one.
    if (!linetype && Drawing())
        linetype = Drawing()->Linetypes().FindContinuous();
    auto* layer = Join(std::make_unique<KxDbLayer>(Drawing(), color, linetype, lineweight));
    layer->SetFlagBit1(locked);
    layer->SetOn(on);
    // The standard layer is not renamed here; for it the chosen name matters only in the check
    // above.
    if (!layer->IsStandard())
        RenameRecord(layer, *chosen);
    return layer;
}

KxDbLayer* KxDbLayerTable::AddLayerZero()
{
    return Add(u"0", KxDbLayer::kDefaultColor, nullptr, KxDbLayer::kDefaultLineweight, false, true);
}

// A layer already here under that name is returned with its own settings, which are not
// overwritten by the other's. Null means that Add refused the name.
KxDbLayer* KxDbLayerTable::CopyIn(const KxDbLayer& other)
{
    if (auto* same = static_cast<KxDbLayer*>(FindByName(other.Name())))
        return same;
    KxDbLayer* layer = Add(other.Name(), KxDbLayer::kDefaultColor, nullptr, KxDbLayer::kDefaultLineweight, false, true);
    if (layer)
        layer->CopyFrom(other);
    return layer;
}

KxDbLayer* KxDbLayerTable::FindStandard() const
{
    for (KxDbLayer* layer = FirstLayer(); layer; layer = static_cast<KxDbLayer*>(layer->NextRecord()))
        if (layer->IsStandard())
            return layer;
    return nullptr;
}

bool KxDbLayerTable::Remove(KxDbLayer* layer)
{
    if (!KxDbSymbolTable::Remove(layer))
        return false;
    Sort();
    return true;
}

// Never yields null: the root stands in when no filter of the tree carries the current flag.
KxLayFilter& KxDbLayerTable::CurrentFilter()
{
    KxLayFilter* current = rootFilter_.FindCurrent();
    return current ? *current : rootFilter_;
}

// The inequality flips the answer when inversion is on: a layer that passes gives true != true, so
// it is hidden, and one that fails gives false != true, so it is shown.
bool KxDbLayerTable::Shows(const KxLayFilter& filter, const KxDbLayer& layer) const
{
    return filter.Passes(layer) != invertFilter;
}

// An empty table hands null on to NextInFilter, which returns null. A first layer that is not
// shown serves as the starting point of the search.
KxDbLayer* KxDbLayerTable::FirstInFilter()
{
    KxDbLayer* first = FirstLayer();
    return first && Shows(CurrentFilter(), *first) ? first : NextInFilter(first);
}

// Looks up the current filter on every call, so changing it or the inversion during a walk affects
// the rest of that walk. The layer passed in need not be shown itself.
KxDbLayer* KxDbLayerTable::NextInFilter(const KxDbLayer* layer)
{
    if (!layer)
        return nullptr;
    const KxLayFilter& filter = CurrentFilter();
    for (auto* next = static_cast<KxDbLayer*>(layer->NextRecord()); next;
         next = static_cast<KxDbLayer*>(next->NextRecord()))
        if (Shows(filter, *next))
            return next;
    return nullptr;
}

// Works on the filter passed in, which need not be the current one, but the inversion switch still
// applies.
void KxDbLayerTable::SetFilterLayersOn(bool (*keepCurrentOn)(), const KxLayFilter& filter, bool on)
{
    for (KxDbLayer* layer = FirstLayer(); layer; layer = static_cast<KxDbLayer*>(layer->NextRecord())) {
        if (!Shows(filter, *layer))
            continue;
        bool turnOn = on;
        // The callback is asked only when turning off, and only for the current layer; its answer
        // becomes that layer's new state.
        if (!on && layer->IsCurrent() && keepCurrentOn)
            turnOn = keepCurrentOn();
        // SetOn marks the drawing modified, so layers already in the wanted state are left alone.
        if (layer->IsOn() != turnOn)
            layer->SetOn(turnOn);
    }
}

// The equality picks just the layers that need changing: when locking (true) those that are
// unlocked, when unlocking (false) those that are not.
void KxDbLayerTable::SetFilterLayersLocked(const KxLayFilter& filter, bool locked)
{
    for (KxDbLayer* layer = FirstLayer(); layer; layer = static_cast<KxDbLayer*>(layer->NextRecord()))
        if (Shows(filter, *layer) && layer->IsUnlocked() == locked)
            layer->SetFlagBit1(locked);
}

KxLayStates* KxDbLayerTable::FirstLayerState() const
{
    return static_cast<KxLayStates*>(states_.Head());
}

// With states numbered 1, 2 and 5 the new one gets 6; gaps are not reused.
KxLayStates* KxDbLayerTable::AddLayerState(std::u16string_view name)
{
    // Number 0 marks a state as disposable for PruneLayerStates, so the reader has to give it a
    // real number.
    if (name.empty())
        return states_.Emplace<KxLayStates>(u"", 0, 0);
    auto state = std::make_unique<KxLayStates>(name, Count(), states_.MaxId() + 1);
    // The index is not checked against the vector, so Count() must equal the number of layers this
    // walk visits.
    size_t index = 0;
    for (KxDbLayer* layer = FirstLayer(); layer; layer = static_cast<KxDbLayer*>(layer->NextRecord())) {
        KxLayStateEntry& entry = state->entries[index++];
        entry.layerId = layer->id;
        entry.on = layer->IsOn();
        entry.locked = !layer->IsUnlocked();
        entry.printable = layer->IsPrintable();
        entry.color = layer->Color();
        entry.borderColor = layer->BorderColor();
        entry.linetype = layer->Linetype();
        entry.lineweight = layer->Lineweight();
    }
    return states_.Adopt(std::move(state));
}

KxLayStates* KxDbLayerTable::FindLayerState(uint64_t stateId) const
{
    return static_cast<KxLayStates*>(states_.FindById(stateId));
}

bool KxDbLayerTable::DeleteLayerState(KxLayStates* state)
{
    return states_.Delete(state);
}

void KxDbLayerTable::SortLayerStates()
{
    states_.Sort(KxLayStates::CompareNames);
}

// The earliest state keeps a shared number: 3, 5, 3 becomes 3, 5, 0, and the last one is purged.
// Duplicates are only marked during the walk, so the list does not change under the loop.
void KxDbLayerTable::PruneLayerStates()
{
    std::vector<uint64_t> seen;
    for (CVyObject* state = states_.Head(); state; state = state->Next()) {
        if (std::ranges::find(seen, state->id) != seen.end())
            state->id = 0;
        else
            seen.push_back(state->id);
    }
    states_.PurgeZeroId();
    // Without a drawing there are no layers to compare with, and the entries stay as they are.
    if (Drawing())
        for (KxLayStates* state = FirstLayerState(); state; state = static_cast<KxLayStates*>(state->Next()))
            state->DropMissingLayers(*Drawing());
}

void KxDbLayerTable::ClearFiltersAndStates()
{
    rootFilter_.ClearChildren();
    rootFilter_.AddChild(KxLayFilterType::AllUsed, GetLangText(u"DG_LAY_F_ALLUSED"));
    // Needed after the clearing, since the filter that was current may have been deleted with the
    // children.
    rootFilter_.SetCurrent(&rootFilter_);
    invertFilter = false;
    applyToLayersToolbar = false;
    states_.Clear();
}

// The count includes the root. A fresh tree is written as 2 filters, "All" at level 1 and "All
// Used Layers" at level 2. The results of the single writes are not looked at; a failure shows in
// the stream at the end.
bool KxDbLayerTable::WriteFilters(CVyStream& stream)
{
    std::vector<std::pair<KxLayFilter*, int>> filters;
    rootFilter_.Flatten(filters, 1);
    stream.WriteInt4(static_cast<int32_t>(filters.size()), "Number of layers filters");
    for (const auto& [filter, level] : filters) {
        stream.WriteInt4(level, "Filter level");
        filter->Write(stream);
    }
    stream.WriteText(CurrentFilter().Name(), "Name of current filter");
    stream.WriteInt1(invertFilter ? 1 : 0, "Invert filter");
    stream.WriteInt1(applyToLayersToolbar ? 1 : 0, "Apply to layers toolbar");
    return !stream.Failed();
}

bool KxDbLayerTable::ReadFilters(CVyStream& stream)
{
    rootFilter_.ClearChildren();
    const int32_t count = stream.ReadInt4();
    // A valid tree has the root and at least one filter below it, and the root comes first at
    // level 1. The tests run in order, each reading on only if the one before it held.
    if (count < 2 || stream.ReadInt4() != 1 || !rootFilter_.Read(stream)) {
        stream.SetError();
        return false;
    }
    // path[d] is the last filter read at level d + 1: a filter of level n goes below the last one of
    // level n - 1, so trees of any depth come back as they were written.
    std::vector<KxLayFilter*> path{&rootFilter_};
    for (int32_t i = 1; i < count && !stream.Failed(); ++i) {
        const int32_t level = stream.ReadInt4();
        // A level may go at most one deeper than the filter before it. Levels 1, 2, 3, 2 are
        // accepted and the last filter goes below the root; 1, 2, 4 is refused, because path then
        // holds 2 filters and 4 is more than 3.
        if (level < 2 || size_t(level) > path.size() + 1) {
            stream.SetError();
            return false;
        }
        path.resize(size_t(level) - 1);
        // The type and the empty name are placeholders until Read fills the filter.
        KxLayFilter* filter = path.back()->AddChild(KxLayFilterType::All, u"");
        filter->Read(stream);
        path.push_back(filter);
    }
    char16_t name[layer_table_detail::kMaxCurrentFilterName + 1];
    if (!stream.ReadText(name, layer_table_detail::kMaxCurrentFilterName + 1))
        return false;
    // The root stays current when no filter has the stored name. If several share it, the first
    // one found depth first wins.
    KxLayFilter* current = &rootFilter_;
    if (!platform::EqualsIgnoringAsciiCase(rootFilter_.Name(), name))
        for (KxLayFilter* child = rootFilter_.FirstChild(); child; child = child->NextSibling())
            if (KxLayFilter* found = child->FindByName(name)) {
                current = found;
                break;
            }
    rootFilter_.SetCurrent(current);
    invertFilter = stream.ReadInt1() != 0;
    applyToLayersToolbar = stream.ReadInt1() != 0;
    return !stream.Failed();
}

// Counts by walking the list, because the number has to stand before the states for the reader's
// loop.
bool KxDbLayerTable::WriteLayerStates(CVyStream& stream) const
{
    int32_t count = 0;
    for (const CVyObject* state = states_.Head(); state; state = state->Next())
        ++count;
    stream.WriteInt4(count, "Number of layers states");
    for (const KxLayStates* state = FirstLayerState(); state; state = static_cast<const KxLayStates*>(state->Next()))
        state->Write(stream);
    return !stream.Failed();
}

// Appends to the states already present, and pruning favours earlier ones, so a loaded state with
// a number already in use is dropped. Pruning runs after a failed read as well.
bool KxDbLayerTable::ReadLayerStates(CVyStream& stream)
{
    const int32_t count = stream.ReadInt4();
    for (int32_t i = 0; i < count && !stream.Failed(); ++i)
        if (!AddLayerState(u"")->Read(stream))
            break;
    PruneLayerStates();
    return !stream.Failed();
}

} // namespace kx
