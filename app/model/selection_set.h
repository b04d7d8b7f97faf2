#pragma once
// The program's own list of engine entity handles with the block they belong to, loaded from the
// engine's selection or from a whole block through one filter (not erased, layer shown, no
// exclusion mark), and the group operations on it. It owns the list, never the entities.
#include "engine/api/Kadrix.h"

#include <string>
#include <vector>

class cSelect {
public:
    cSelect() = default;
    explicit cSelect(KxHandle picked) : block(picked) {}

    // 1 when appended, 0 when already a member.
    int Add(KxHandle entity);
    // Null out of range.
    KxHandle Get(int i) const;
    bool Contains(KxHandle entity) const;
    // Appends without looking for the entity among the members first.
    void Append(KxHandle entity) { items.push_back(entity); }
    int Count() const { return static_cast<int>(items.size()); }
    void Clear() { items.clear(); }
    KxHandle GetBlock() const { return block; }

    // Adds the block's engine selection that passes the filter; answers the count.
    int LoadSelected(KxHandle selectionBlock);
    // Binds the block and appends (duplicates included) its entities on the layer (any layer when
    // null) that pass the filter; then selects them in the engine when asked.
    void LoadAll(KxHandle allBlock, KxHandle layer, bool select);

    // Binds the block and empties its engine selection.
    void SetBlock(KxHandle newBlock);
    void SelectInBlock(bool on);
    // Marks the members so that later loads leave them out.
    void SetStateFlag(bool on);
    void SetPointStyleOver(bool on);
    // Block references pass the colour to their block's entities.
    void SetColorRgb(int rgb);

    // Every member that has a conversion becomes a polyline, in its place.
    void ToPolylines();
    // A new block at (x, y) on layer "0" holding a copy of each member; null for an empty set.
    KxHandle MakeBlock(KxHandle drawing, const std::u16string& name, double x, double y);
    KxHandle MakeBlockFromSelection(KxHandle selectionBlock, const std::u16string& name, double x, double y);

private:
    std::vector<KxHandle> items;
    KxHandle block = nullptr;
};
