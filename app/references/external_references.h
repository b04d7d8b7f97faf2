#pragma once
// External references: another drawing file shown under the current drawing as a background plan.
// The file is read once into an engine drawing of the reference's own; its model-space entities are
// copied into the host drawing onto locked layers made for them (a head layer named by the label and
// one member layer per reference layer that holds entities), so that the reference is shown, locked,
// greyed, unloaded and reloaded as one group of layers. The reference's file is only ever read.
#include "app/model/symbol_entities.h"

#include "engine/api/Kadrix.h"

#include <memory>
#include <string>
#include <vector>

// The origin code of a reference's head layer; its members carry the head's record id as group key.
inline constexpr int kReferenceHeadKind = 7;

class CommandView;

class cUnXRef : public cBlockRef {
public:
    // A reference shown in that view.
    explicit cUnXRef(CommandView& view) : view_(view) {}
    // Unloads the reference and frees the drawing its file was read into.
    ~cUnXRef() override;
    cUnXRef(const cUnXRef&) = delete;
    cUnXRef& operator=(const cUnXRef&) = delete;

    // Reads the file on first use and copies the reference into the host drawing; nothing while it is
    // loaded already. Answers the block-reference handle, which a copy never makes (null).
    KxHandle Load();
    // Removes the group's layers and their entities from the host drawing; 0 when not loaded.
    int Unload();
    // A fresh copy from the drawing read the first time (the file is not read again).
    void Reload();
    // Shows or hides the member layers, loading first when shown and not loaded; answers the number
    // of layers changed.
    int SetVisible(bool on);
    int SetLocked(bool on);
    // Gives the member layers' entities the colour (24-bit RGB); colour 0 brings the reference's own
    // colours back. Answers the colour given.
    int SetGrey(int colour);
    void SetSelectable(bool on) { selectable = on ? 1 : 0; }
    // Drops the reference's entities from the host's selection unless the reference is selectable.
    void KeepOutOfSelection();

    bool IsLoaded() const { return groupKey != 0; }
    // The head layer and the member layers in the host drawing, in table order; none while not loaded.
    std::vector<KxHandle> GroupLayers() const;
    std::vector<KxHandle> MemberLayers() const;

    std::u16string path;
    std::u16string name;
    std::u16string label;
    KxHandle referenceDrawing = nullptr;
    KxHandle hostDrawing = nullptr;
    // The record id of the head layer while loaded, 0 otherwise.
    int groupKey = 0;
    int visible = 0;
    int locked = 0;
    int greyColour = 0;
    int selectable = 0;

private:
    void ReadFile();
    void CopyIntoHost();
    KxHandle HostModelSpace() const;

    CommandView& view_;
};

// The references of every open drawing, in the order they were added; it owns them.
class cXRef {
public:
    // The workspace empties the list when a view's drawing goes; the list removes them all as it goes.
    // The references are shown in that view.
    explicit cXRef(CommandView& view) : view_(view) {}
    ~cXRef() { RemoveAll(nullptr); }
    cXRef(const cXRef&) = delete;
    cXRef& operator=(const cXRef&) = delete;

    int Count() const { return static_cast<int>(entries_.size()); }
    // Null out of range.
    cUnXRef* Get(int index) const;
    cUnXRef* FindByPath(const std::u16string& path) const;
    // The drawing's entry for the file, added (not loaded) when it has none; an empty label takes
    // the name.
    cUnXRef* Add(KxHandle host, const std::u16string& path, const std::u16string& name, const std::u16string& label);
    int IndexOf(const cUnXRef* entry) const;
    // Unloads and destroys the entry; answers its former position, -1 when absent.
    int Remove(const cUnXRef* entry);
    // Every entry of the drawing, or every entry when the drawing is null.
    void RemoveAll(KxHandle host);
    // After a file was read into the drawing: its entries become those of the references saved in it
    // (their head layers), loaded as the file holds them; files no longer where they were are told.
    void TakeUpSaved(KxHandle host);
    // After the drawing's selection changed.
    void OnSelection(KxHandle host);

private:
    CommandView& view_;
    std::vector<std::unique_ptr<cUnXRef>> entries_;
};
