#include "app/references/external_references.h"

#include "app/commands/program_command.h"
#include "app/desktop/info_message.h"
#include "app/desktop/tools.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_events.h"
#include "app/model/engine_properties.h"
#include "app/model/selection_set.h"
#include "app/model/shared_functions.h"
#include "app/model/table_cursor.h"

#include "platform/core/file_system.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace external_references_detail {

// A reference's layers keep its group key in their second user integer.
constexpr int kLayerGroupKey = kxPropRecordUserInt1 + 1;
// The head layer's comment: this, then the reference's path.
constexpr std::u16string_view kHeadComment = u"REF :";

// True when the reference's file is where the entry says; otherwise the user is told, with what
// becomes of the reference.
bool FileFound(const std::u16string& path, const std::u16string& consequence)
{
    if (platform::FileExists(path))
        return true;
    ShowInfoMessage(u"Le fichier de la référence externe est introuvable (déplacé ou supprimé) :\n" + path + u"\n\n" +
                        consequence,
                    u"");
    return false;
}

// The member layers of the group saved under the key move to the key the head layer has now: a
// record's id may differ from one reading of the file to the next, and a group key must stay unique.
int RekeyGroup(KxHandle drawing, KxHandle head)
{
    const int saved = -PropInt(head, kLayerGroupKey);
    const int key = PropInt(head, kxPropRecordId);
    if (saved == key)
        return key;
    for (KxHandle layer : DrawingLayers(drawing))
        if (PropInt(layer, kLayerGroupKey) == saved)
            PutInt(layer, kLayerGroupKey, key);
    PutInt(head, kLayerGroupKey, -key);
    return key;
}

// The drawing's first block, its model space (whatever layout the user works in).
KxHandle ModelSpace(KxHandle drawing)
{
    return EngineApi::kxDrwGetFirstObject(drawing, cTable::kBlock);
}

// A new layer of the name, or of the name followed by " (2)", " (3)"… when the host has a layer of
// that name already: a host layer never joins a reference's group, so unloading cannot take it.
KxHandle AddOwnLayer(cTable& cursor, KxHandle drawing, const std::u16string& name, const std::u16string& colourText,
                     KxHandle linetype, int lineweight)
{
    std::u16string unique = name;
    for (int n = 2; FindNamedObject(drawing, unique, cTable::kLayer); ++n)
        unique = name + u" (" + platform::FormatInteger(n) + u")";
    cursor.InitLayers();
    cursor.SetHandle(EngineApi::kxDrwAddLayer(drawing, NonEmptyText(unique).c_str(), NonEmptyText(colourText).c_str(),
                                              linetype, lineweight));
    cursor.SetRememberedColor(cursor.GetColorValue());
    cursor.SetLocked(true);
    return cursor.GetHandle();
}

struct LayerState {
    bool visible;
    bool locked;
};

// The host's layers changed, some of it while the engine's events were off: the drawing's change
// event is fired again, its flag left as it is, and those that follow the drawing (the layer panel)
// hear of the layers that came or went.
void AnnounceHostChange(KxHandle host)
{
    PutBool(host, kxPropDrawingModified, PropBool(host, kxPropDrawingModified));
}

} // namespace external_references_detail

using namespace external_references_detail;

cUnXRef::~cUnXRef()
{
    Unload();
    if (referenceDrawing) {
        SwitchEngineEvents(false);
        EngineApi::kxDeleteDrawing(referenceDrawing);
        SwitchEngineEvents(true);
    }
}

KxHandle cUnXRef::HostModelSpace() const
{
    return ModelSpace(hostDrawing);
}

std::vector<KxHandle> cUnXRef::GroupLayers() const
{
    std::vector<KxHandle> group;
    if (groupKey)
        for (KxHandle layer : DrawingLayers(hostDrawing))
            if (std::abs(PropInt(layer, kLayerGroupKey)) == groupKey)
                group.push_back(layer);
    return group;
}

std::vector<KxHandle> cUnXRef::MemberLayers() const
{
    std::vector<KxHandle> members;
    if (groupKey)
        for (KxHandle layer : DrawingLayers(hostDrawing))
            if (PropInt(layer, kLayerGroupKey) == groupKey)
                members.push_back(layer);
    return members;
}

void cUnXRef::ReadFile()
{
    view_.SetStatusText(2, u"Lecture du fichier " + path + u"...");
    referenceDrawing = EngineApi::kxCreateDrawing();
    EngineApi::kxDrwLoad(referenceDrawing, path.c_str(), nullptr, nullptr);
    PutInt(referenceDrawing, kxPropDrawingPointMode, 0);
    cSelect all;
    all.LoadAll(ModelSpace(referenceDrawing), nullptr, false);
    all.SetPointStyleOver(true);
}

void cUnXRef::CopyIntoHost()
{
    const KxHandle hostModel = HostModelSpace();
    const KxHandle referenceModel = ModelSpace(referenceDrawing);
    cTable head;
    AddOwnLayer(head, hostDrawing, label, u"7", nullptr, 0);
    groupKey = PropInt(head.GetHandle(), kxPropRecordId);
    head.SetProp1017(-groupKey);
    head.SetSourceKind(kReferenceHeadKind);
    head.SetComment(std::u16string(kHeadComment) + path);
    for (KxHandle layer : DrawingLayers(referenceDrawing)) {
        cSelect onLayer;
        onLayer.LoadAll(referenceModel, layer, false);
        if (!onLayer.Count())
            continue;
        const cTable source = cTable::AttachLayer(layer);
        cTable member;
        AddOwnLayer(member, hostDrawing, label + u"_" + source.GetName(), source.GetColorText(),
                    PropHandle(layer, kxPropLayerLinetype), PropInt(layer, kxPropLayerLineweight));
        EngineApi::kxDrwRegenViews(hostDrawing, nullptr);
        member.SetProp1017(groupKey);
        for (int i = 0; i < onLayer.Count(); ++i)
            if (KxHandle copy = EngineApi::kxBlockAddClone(hostModel, onLayer.Get(i))) {
                PutHandle(copy, kxPropEntLayer, member.GetHandle());
                EngineApi::kxDrwRegenViews(hostDrawing, nullptr);
            }
    }
}

KxHandle cUnXRef::Load()
{
    if (IsLoaded() || (!referenceDrawing && !FileFound(path, u"La référence n'est pas chargée.")))
        return nullptr;
    SwitchEngineEvents(false);
    if (!referenceDrawing)
        ReadFile();
    // A copy brings the layers of its entity over by name: those it made are dropped once the copy
    // moved to the group, and the host's current layer stays its own.
    const std::vector<KxHandle> before = DrawingLayers(hostDrawing);
    const KxHandle current = PropHandle(hostDrawing, kxPropDrawingCurrentLayer);
    CopyIntoHost();
    for (KxHandle layer : DrawingLayers(hostDrawing))
        if (!PropInt(layer, kLayerGroupKey) && std::find(before.begin(), before.end(), layer) == before.end())
            EngineApi::kxDrwDeleteObject(hostDrawing, layer);
    PutHandle(hostDrawing, kxPropDrawingCurrentLayer, current);
    SwitchEngineEvents(true);
    view_.SetStatusText(2, u"");
    view_.Focus();
    AnnounceHostChange(hostDrawing);
    return nullptr;
}

int cUnXRef::Unload()
{
    if (!groupKey)
        return 0;
    const std::vector<KxHandle> group = GroupLayers();
    // The current layer cannot be deleted: the drawing's first layer takes its place.
    if (std::find(group.begin(), group.end(), PropHandle(hostDrawing, kxPropDrawingCurrentLayer)) != group.end())
        PutHandle(hostDrawing, kxPropDrawingCurrentLayer, EngineApi::kxDrwGetFirstObject(hostDrawing, cTable::kLayer));
    const KxHandle hostModel = HostModelSpace();
    for (KxHandle layer : group) {
        cTable::AttachLayer(layer).ClearLayer(hostModel);
        EngineApi::kxDrwDeleteObject(hostDrawing, layer);
    }
    groupKey = 0;
    EngineApi::kxDrwRegenViews(hostDrawing, nullptr);
    AnnounceHostChange(hostDrawing);
    return 1;
}

void cUnXRef::Reload()
{
    // Once unloaded the copy could not come back: the drawing keeps the one it holds.
    if (!referenceDrawing && !FileFound(path, u"La copie que le dessin contient est gardée."))
        return;
    Unload();
    Load();
    greyColour = 0;
    EngineApi::kxDrwRegenViews(hostDrawing, nullptr);
}

int cUnXRef::SetVisible(bool on)
{
    visible = on ? 1 : 0;
    if (!IsLoaded() && on)
        Load();
    const std::vector<KxHandle> members = MemberLayers();
    for (KxHandle layer : members)
        cTable::AttachLayer(layer).SetVisible(on);
    view_.Redraw();
    return static_cast<int>(members.size());
}

int cUnXRef::SetLocked(bool on)
{
    const std::vector<KxHandle> members = MemberLayers();
    for (KxHandle layer : members)
        cTable::AttachLayer(layer).SetLocked(on);
    EngineApi::kxDrwRegenViews(hostDrawing, nullptr);
    locked = on ? 1 : 0;
    return static_cast<int>(members.size());
}

int cUnXRef::SetGrey(int colour)
{
    if (colour == 0) {
        // The own colours come back from the reference drawing, whether the reference is shown or
        // not; its layers keep their visibility and lock.
        if (greyColour && IsLoaded()) {
            std::map<std::u16string, LayerState> states;
            for (KxHandle layer : MemberLayers()) {
                const cTable member = cTable::AttachLayer(layer);
                states[member.GetName()] = {member.IsVisible(), member.IsLocked()};
            }
            Reload();
            for (KxHandle layer : MemberLayers()) {
                cTable member = cTable::AttachLayer(layer);
                const auto state = states.find(member.GetName());
                if (state != states.end()) {
                    member.SetVisible(state->second.visible);
                    member.SetLocked(state->second.locked);
                }
            }
            view_.Redraw();
        }
        greyColour = 0;
        return 0;
    }
    const KxHandle hostModel = HostModelSpace();
    for (KxHandle layer : MemberLayers()) {
        // Hidden layers too: a greyed reference shown again is grey.
        cSelect onLayer(hostModel);
        for (KxHandle e = EngineApi::kxBlockGetFirstEnt(hostModel); e; e = EngineApi::kxBlockGetNextEnt(hostModel, e))
            if (PropHandle(e, kxPropEntLayer) == layer && !cEnt(e).IsErased())
                onLayer.Add(e);
        onLayer.SetColorRgb(colour);
    }
    greyColour = colour;
    EngineApi::kxDrwRegenViews(hostDrawing, nullptr);
    view_.Redraw();
    return colour;
}

void cUnXRef::KeepOutOfSelection()
{
    if (selectable || !IsLoaded())
        return;
    const std::vector<KxHandle> group = GroupLayers();
    const KxHandle hostModel = HostModelSpace();
    std::vector<KxHandle> drop;
    for (KxHandle e = EngineApi::kxBlockGetFirstSel(hostModel); e; e = EngineApi::kxBlockGetNextSel(hostModel))
        if (std::find(group.begin(), group.end(), PropHandle(e, kxPropEntLayer)) != group.end())
            drop.push_back(e);
    if (drop.empty())
        return;
    // Unselecting raises the selection event again: events stay off meanwhile.
    SwitchEngineEvents(false);
    for (KxHandle e : drop)
        EngineApi::kxBlockSelectEnt(hostModel, e, 0);
    SwitchEngineEvents(true);
}

cUnXRef* cXRef::Get(int index) const
{
    return index >= 0 && index < Count() ? entries_[index].get() : nullptr;
}

cUnXRef* cXRef::FindByPath(const std::u16string& path) const
{
    for (const auto& entry : entries_)
        if (entry->path == path)
            return entry.get();
    return nullptr;
}

cUnXRef* cXRef::Add(KxHandle host, const std::u16string& path, const std::u16string& name, const std::u16string& label)
{
    for (const auto& entry : entries_)
        if (entry->path == path && entry->hostDrawing == host)
            return entry.get();
    auto entry = std::make_unique<cUnXRef>(view_);
    entry->path = path;
    entry->name = name;
    entry->label = label.empty() ? name : label;
    entry->hostDrawing = host;
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

int cXRef::IndexOf(const cUnXRef* entry) const
{
    for (int i = 0; i < Count(); ++i)
        if (entries_[i].get() == entry)
            return i;
    return -1;
}

int cXRef::Remove(const cUnXRef* entry)
{
    const int index = IndexOf(entry);
    if (index >= 0)
        entries_.erase(entries_.begin() + index);
    return index;
}

void cXRef::RemoveAll(KxHandle host)
{
    std::erase_if(entries_, [host](const auto& entry) { return !host || entry->hostDrawing == host; });
}

void cXRef::TakeUpSaved(KxHandle host)
{
    // The entries of the drawing's former content: their layers went with it, there is nothing left
    // to unload.
    for (const auto& entry : entries_)
        if (entry->hostDrawing == host)
            entry->groupKey = 0;
    RemoveAll(host);
    std::u16string missing;
    for (KxHandle layer : DrawingLayers(host)) {
        const cTable head = cTable::AttachLayer(layer);
        const std::u16string comment = head.GetComment();
        if (head.GetSourceKind() != kReferenceHeadKind || !comment.starts_with(kHeadComment) ||
            PropInt(layer, kLayerGroupKey) >= 0)
            continue;
        auto entry = std::make_unique<cUnXRef>(view_);
        entry->path = comment.substr(kHeadComment.size());
        entry->name = std::filesystem::path(entry->path).stem().u16string();
        entry->label = head.GetName();
        entry->hostDrawing = host;
        entry->groupKey = RekeyGroup(host, layer);
        const std::vector<KxHandle> members = entry->MemberLayers();
        entry->visible =
            std::any_of(members.begin(), members.end(), [](KxHandle m) { return cTable::AttachLayer(m).IsVisible(); });
        entry->locked = !members.empty() &&
            std::all_of(members.begin(), members.end(), [](KxHandle m) { return cTable::AttachLayer(m).IsLocked(); });
        if (!platform::FileExists(entry->path))
            missing += u"\n" + entry->path;
        entries_.push_back(std::move(entry));
    }
    if (!missing.empty())
        ShowInfoMessage(
            u"Fichiers de références externes introuvables (déplacés ou supprimés) :" + missing +
                u"\n\nLe dessin garde leur copie, qui ne peut être rechargée tant que le fichier est introuvable.",
            u"");
}

void cXRef::OnSelection(KxHandle host)
{
    for (const auto& entry : entries_)
        if (entry->hostDrawing == host)
            entry->KeepOutOfSelection();
}
