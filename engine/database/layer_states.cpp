/*
 * Puts saved layer settings back onto layers, matching them by layer identifier, and moves those
 * settings to and from the drawing stream. The entries are filled by the layer table when it
 * records a state, or by Read when a drawing is loaded. The linetype lives in memory only: Write
 * stores no linetype and Read leaves the pointer null, so a state that was loaded restores
 * everything else. Write and Read must agree on the order and width of every field.
 */
#include "database/layer_states.h"

#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/record_fields.h"
#include "foundation/vy_stream.h"

#include <algorithm>
#include <unordered_set>

namespace kx {

// A negative count becomes zero entries; converted straight to size_t, -1 would ask for an
// enormous vector.
KxLayStates::KxLayStates(std::u16string_view name, int entryCount, uint64_t stateId)
    : entries(size_t(std::max(entryCount, 0)))
{
    id = stateId;
    SetName(name);
}

// Takes the first entry with the layer's identifier, so a later duplicate would have no effect.
bool KxLayStates::ApplyToLayer(KxDbLayer& layer) const
{
    auto entry = std::ranges::find(entries, layer.id, &KxLayStateEntry::layerId);
    if (entry == entries.end())
        return false;
    layer.SetColor(entry->color);
    layer.SetBorderColor(entry->borderColor);
    // Null in a state that was read from a stream; the layer then keeps the linetype it has now.
    if (entry->linetype)
        layer.SetLinetype(entry->linetype);
    layer.SetFlagBit1(entry->locked);
    layer.SetOn(entry->on);
    layer.SetPrintable(entry->printable);
    layer.SetLineweight(entry->lineweight);
    return true;
}

// Gathers the identifiers into a set first, so each entry costs one lookup instead of a walk
// through all layers. The remaining entries keep their order.
void KxLayStates::DropMissingLayers(const KxDbDrawing& drawing)
{
    std::unordered_set<uint64_t> layerIds;
    for (const KxDbTableRecord* layer = drawing.Layers().First(); layer; layer = layer->NextRecord())
        layerIds.insert(layer->id);
    std::erase_if(entries, [&](const KxLayStateEntry& entry) { return !layerIds.contains(entry.layerId); });
}

bool KxLayStates::Write(CVyStream& stream) const
{
    stream.WriteInt8(static_cast<int64_t>(id), "LAYER STATES ID");
    stream.WriteText(name_, "LAYER STATES Name");
    stream.WriteInt4(static_cast<int32_t>(entries.size()), "Number of layers");
    for (const KxLayStateEntry& entry : entries) {
        stream.WriteInt8(static_cast<int64_t>(entry.layerId), "Layer ID");
        stream.WriteInt1(entry.on ? 1 : 0, "Visible");
        stream.WriteInt1(entry.locked ? 1 : 0, "Locked");
        stream.WriteInt1(entry.printable ? 1 : 0, "Printable");
        stream.WriteInt4(static_cast<int32_t>(entry.color), "Color");
        stream.WriteInt4(static_cast<int32_t>(entry.borderColor), "Border color");
        // Read consumes this place before the lineweight, so removing it on one side only would
        // shift every field after it.
        stream.WriteInt8(0); // reserved
        stream.WriteInt2(static_cast<int16_t>(entry.lineweight), "Lineweight");
    }
    return !stream.Failed();
}

// A negative count reads as no entries, and a name that cannot be read leaves the earlier name in
// place.
bool KxLayStates::Read(CVyStream& stream)
{
    id = ReadRecordId(stream);
    char16_t name[kMaxNameLength + 1];
    if (stream.ReadText(name, kMaxNameLength + 1))
        name_ = name;
    const int32_t count = stream.ReadInt4();
    entries.clear();
    // Entries arrive one by one, so a count the stream does not hold costs nothing.
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        // Built afresh on each pass, which leaves the linetype pointer null.
        KxLayStateEntry entry;
        entry.layerId = ReadRecordId(stream);
        entry.on = stream.ReadInt1() != 0;
        entry.locked = stream.ReadInt1() != 0;
        entry.printable = stream.ReadInt1() != 0;
        entry.color = static_cast<uint32_t>(stream.ReadInt4());
        entry.borderColor = static_cast<uint32_t>(stream.ReadInt4());
        ReadRecordId(stream); // reserved
        entry.lineweight = stream.ReadInt2();
        // Checked after the last field, so an entry cut off halfway is not kept: a stream ending
        // inside the third entry leaves two, and the result is false.
        if (!stream.Failed())
            entries.push_back(entry);
    }
    return !stream.Failed();
}

// Both objects must be KxLayStates, as the casts do not check. "Z" comes before "a", since its
// code unit is smaller.
int KxLayStates::CompareNames(const CVyObject* first, const CVyObject* second)
{
    const std::u16string& a = static_cast<const KxLayStates*>(first)->name_;
    const std::u16string& b = static_cast<const KxLayStates*>(second)->name_;
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace kx
