/*
 * Manages a tree of layer filters in which each node owns its children. Passes decides whether a
 * layer shows under a node: by type, by use count, or by the node's own list of layer identifiers.
 * That list exists only for groups, and its absence steers AddLayer and RemoveLayer. The current
 * filter is a flag on the nodes, not a pointer, so setting or finding it walks the tree, parent
 * before children. Write and Read handle a single node without its children and must keep the same
 * field order.
 */
#include "database/layer_filter.h"

#include "database/layer.h"
#include "database/record_fields.h"
#include "foundation/lang_tables.h"
#include "foundation/vy_stream.h"
#include "platform/core/ascii_case.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <string>

namespace kx {

KxLayFilter::KxLayFilter(KxLayFilterType type, std::u16string_view name) : type_(type)
{
    SetName(name);
    if (type == KxLayFilterType::Group)
        layerIds_.emplace();
}

KxLayFilter* KxLayFilter::AddChild(KxLayFilterType type, std::u16string_view name)
{
    return children_.Emplace<KxLayFilter>(type, name);
}

bool KxLayFilter::MakeUniqueName(std::u16string_view base, std::u16string& name) const
{
    // The search starts at this node, so the name is unique only from here down; call it on the
    // root to cover the whole tree. Case is ignored: with base "Set" and an existing "set1", the
    // result is "Set2". The cast is needed because FindByName is not const, but nothing is
    // changed.
    auto* root = const_cast<KxLayFilter*>(this);
    for (int number = 1; number <= kLastUniqueNumber; ++number) {
        std::u16string candidate = std::u16string(base) + platform::FormatInteger(number);
        if (!root->FindByName(candidate)) {
            name = std::move(candidate);
            return true;
        }
    }
    return false;
}

bool KxLayFilter::AddLayer(uint64_t layerId)
{
    // A filter without a list accepts the call and stores nothing, while RemoveLayer answers false
    // for it.
    if (!layerIds_)
        return true;
    // The limit is the one Read enforces, so a list built here can be read back.
    if (layerIds_->size() >= size_t(kMaxLayers) || std::ranges::find(*layerIds_, layerId) != layerIds_->end())
        return false;
    layerIds_->push_back(layerId);
    return true;
}

bool KxLayFilter::RemoveLayer(uint64_t layerId)
{
    if (!layerIds_)
        return false;
    auto found = std::ranges::find(*layerIds_, layerId);
    if (found == layerIds_->end())
        return false;
    layerIds_->erase(found);
    return true;
}

bool KxLayFilter::Passes(const KxDbLayer& layer) const
{
    switch (type_) {
    case KxLayFilterType::All:
        return true;
    case KxLayFilterType::AllUsed:
        return layer.useCount != 0;
    case KxLayFilterType::Group:
        return std::ranges::find(LayerIds(), layer.id) != LayerIds().end();
    // Read casts the stored number to a type unchecked; an unknown type ends here and passes no
    // layer.
    default:
        return false;
    }
}

void KxLayFilter::SetCurrent(const KxLayFilter* filter)
{
    // Assigned on every node, so the same walk clears the old current filter. Null, or a filter
    // outside this tree, leaves none current.
    current_ = this == filter;
    for (KxLayFilter* child = FirstChild(); child; child = child->NextSibling())
        child->SetCurrent(filter);
}

void KxLayFilter::SetCurrentById(uint32_t handle)
{
    // Every node with this handle becomes current, so handles must be assigned and distinct
    // beforehand.
    current_ = itemHandle == handle;
    for (KxLayFilter* child = FirstChild(); child; child = child->NextSibling())
        child->SetCurrentById(handle);
}

void KxLayFilter::ConvertToGroup()
{
    type_ = KxLayFilterType::Group;
    // Replaces any list already there, so converting a group empties it.
    layerIds_.emplace();
}

KxLayFilter* KxLayFilter::FindCurrent()
{
    if (current_)
        return this;
    for (KxLayFilter* child = FirstChild(); child; child = child->NextSibling())
        if (KxLayFilter* found = child->FindCurrent())
            return found;
    return nullptr;
}

KxLayFilter* KxLayFilter::FindByName(std::u16string_view name)
{
    if (platform::EqualsIgnoringAsciiCase(name_, name))
        return this;
    for (KxLayFilter* child = FirstChild(); child; child = child->NextSibling())
        if (KxLayFilter* found = child->FindByName(name))
            return found;
    return nullptr;
}

int KxLayFilter::CountDescendants() const
{
    int count = 0;
    for (KxLayFilter* child = FirstChild(); child; child = child->NextSibling())
        count += 1 + child->CountDescendants();
    return count;
}

void KxLayFilter::Flatten(std::vector<std::pair<KxLayFilter*, int>>& output, int depth)
{
    // Appends without clearing the output. A root at depth 0 with a child and grandchild yields
    // depths 0, 1, 2.
    output.emplace_back(this, depth);
    for (KxLayFilter* child = FirstChild(); child; child = child->NextSibling())
        child->Flatten(output, depth + 1);
}

bool KxLayFilter::RemoveFilter(KxLayFilter* filter)
{
    // The two built-in types cannot be removed, nor can the node the call is made on, since only
    // its descendants are searched.
    if (!filter || filter->type_ == KxLayFilterType::All || filter->type_ == KxLayFilterType::AllUsed)
        return false;
    for (KxLayFilter* child = FirstChild(); child; child = child->NextSibling()) {
        if (child != filter)
            continue;
        // Asked before the deletion, and of the whole subtree, because a current descendant goes
        // with its parent.
        const bool wasCurrent = filter->FindCurrent() != nullptr;
        children_.Delete(filter);
        if (wasCurrent) {
            // The first remaining sibling takes over, or this parent when none is left.
            KxLayFilter* successor = FirstChild() ? FirstChild() : this;
            successor->current_ = true;
        }
        // The loop must end here: child is the deleted filter, and its next sibling can no longer
        // be read.
        return true;
    }
    for (KxLayFilter* child = FirstChild(); child; child = child->NextSibling())
        if (child->RemoveFilter(filter))
            return true;
    return false;
}

bool KxLayFilter::Write(CVyStream& stream) const
{
    stream.WriteText(name_, "LAYER FILTER Name");
    stream.WriteInt4(static_cast<int32_t>(type_), "Type");
    if (type_ == KxLayFilterType::Group) {
        stream.WriteInt4(static_cast<int32_t>(LayerIds().size()), "Number of layers");
        for (uint64_t layerId : LayerIds())
            stream.WriteInt8(static_cast<int64_t>(layerId), "Layer ID");
    }
    return !stream.Failed();
}

bool KxLayFilter::Read(CVyStream& stream)
{
    type_ = KxLayFilterType::All;
    current_ = false;
    itemHandle = 0;
    layerIds_.reset();
    char16_t name[kMaxNameLength + 1];
    // An empty or unreadable name leaves the node's earlier name in place.
    if (stream.ReadText(name, kMaxNameLength + 1) && name[0] != 0)
        name_ = name;
    type_ = static_cast<KxLayFilterType>(stream.ReadInt4());
    // Built-in filters take their name from the language table, whatever name was stored.
    if (type_ == KxLayFilterType::All)
        name_ = GetLangText(u"DG_LAY_F_ALL");
    else if (type_ == KxLayFilterType::AllUsed)
        name_ = GetLangText(u"DG_LAY_F_ALLUSED");
    if (type_ != KxLayFilterType::Group)
        return !stream.Failed();
    const int32_t count = stream.ReadInt4();
    // Tested before the list is created, so a bad count neither drives the loop nor leaves a list
    // behind.
    if (count < 0 || count > kMaxLayers) {
        stream.SetError();
        return false;
    }
    layerIds_.emplace();
    // Stops at the first failed read; the list may then be partial, and the result is false.
    for (int32_t i = 0; i < count && !stream.Failed(); ++i)
        layerIds_->push_back(ReadRecordId(stream));
    return !stream.Failed();
}

} // namespace kx
