#pragma once
// The object-type editor: a catalogue of named kinds of drawn objects, each with its own layer,
// colour and a sample entity that new objects copy. Choosing a type in the tree starts the drawing
// command that fits it, so that what the user draws lands on the type's layer with its attributes.
// The catalogue is an engine drawing of its own, saved to the editor's file after each change.
#include "app/model/drawing_holder.h"
#include "app/model/program_context.h"
#include "app/model/selection_set.h"

#include "platform/forms/action.h"
#include "platform/forms/control.h"
#include "platform/forms/input_dialog.h"
#include "platform/forms/menus.h"
#include "platform/forms/tool_bar.h"

#include <functional>
#include <string>

class cLCmd;

namespace platform {
class TreeItem;
struct DrawItemInfo;
} // namespace platform
class WorkingView;

// A panel that hands its plain buttons' clicks, by control id, to OnButton, and the drawing of its
// owner-drawn buttons to OnDrawButton.
class ButtonPanel : public platform::forms::Panel {
public:
    using Panel::Panel;
    std::function<void(int id)> OnButton;
    std::function<void(const platform::DrawItemInfo& item)> OnDrawButton;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;
};

class TFProto : public platform::forms::Form {
public:
    // Attached values of the tree's top nodes.
    enum Family { kSurfaces = 0, kLinear = 1, kTexts = 3, kDimensions = 4 };

    // Its commands run in the view the user works in; a double-click on a type draws one through the
    // program's commands (none: the engine's only).
    TFProto(platform::forms::Form& owner, ProgramContext& program, WorkingView& view, cLCmd* commands);
    // The catalogue drawing goes with the editor.
    ~TFProto() override;

    // Reads the catalogue from the file when there is one; later changes are saved there.
    void OpenCatalogue(const std::u16string& catalogueFile);
    // The top nodes with their base entries, then every type under its family; each type's layer
    // is copied into the current drawing.
    void BuildTree();
    // True when a type's layer bears the name, trimmed; case counts.
    bool IsNameTaken(const std::u16string& name);
    void SaveDefinitions();
    // One row per entity of the current drawing's model space: its kind, and its object type (the
    // extra-data value "PRO", else its id); rows of one kind kept together.
    void ListDrawingObjects();
    KxHandle GetDefinitionsBlock() const;

    void ProtoPlusExecute();
    void ProtoMoinsExecute();
    void ProtoModifExecute();
    void ProtoSelectExecute();
    void ProtoAnnuleExecute();
    void InputProtoDialogButtonClick(int button);
    void iModifProtoDialogButtonClick(int button);
    // The engine's colour command in the current view; its choice is the colour of the next type.
    void bProtoCouleurClick();
    // The colour button shows the chosen colour (the current layer's for "ByLayer") as a swatch
    // beside its caption, and bColor names it.
    void bProtoCouleurDrawButton(const platform::DrawItemInfo& item);
    // "Charger": a drawing chosen in the engine's open dialog replaces the current one, and its
    // objects are listed.
    void AdvToolBarButton2Click();
    // The object list takes the keyboard when the pointer comes over it.
    void TableMouseEnter();

    // The node of the tree with this text, none when there is none.
    platform::TreeItem* FindNode(const std::u16string& text) const;

    cDrw catalogue;
    std::u16string fileName;
    // "+", "-", "Modif" and the tree act only while it is not 0.
    int enabled = 0;
    cSelect samples;

    platform::forms::ActionList actions;
    platform::forms::Action &ProtoPlus, &ProtoMoins, &ProtoModif, &ProtoAnnule, &ProtoSelect;
    platform::forms::ToolBar tbProto;
    platform::Window* TV = nullptr;
    // The tree's pop-up menu: "Ajouter", "Supprimer" and "Modifier" run "+", "-" and "Modif".
    platform::forms::PopupMenu popProto;
    // The definition fields the two definition dialogs show.
    ButtonPanel panProto;
    platform::Window* aeLayer = nullptr;
    platform::Window* rgSurface = nullptr;
    platform::Window* rgLineaire = nullptr;
    platform::Window* bProtoCouleur = nullptr;
    platform::Window* bColor = nullptr;
    platform::forms::InputDialog InputProto, iModifProto;
    // The object list with its tool bar.
    platform::forms::Panel ProtoParam;
    platform::forms::ToolBar tbParam;
    // "Ouvrir" does nothing yet; "Charger" loads a drawing and lists its objects.
    platform::forms::Action &Ouvrir, &Charger;
    platform::Window* Table = nullptr;

protected:
    // A click on a node of the tree chooses it; a right click selects the node under the pointer and
    // opens the pop-up menu.
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    std::u16string Label() const;
    bool SurfaceChosen() const;
    void ChooseType(int family);
    std::u16string ChosenColour() const;
    // The colour a type's layer takes and the swatch shows: the chosen one, or, when that follows the
    // layer or the block, which a layer cannot, the current layer's.
    std::u16string LayerColour() const;
    void RunInView(int command) const;
    // The colour buttons show the current choice again.
    void RefreshColour() const;
    // The sample of a type node, none for a top node or a base entry.
    KxHandle SampleOf(platform::TreeItem* node) const;
    bool IsBaseEntry(platform::TreeItem* node) const;
    // The selected type node; none, with the refusal shown, for no node, a top node or a base entry
    // (none and nothing shown while disabled).
    platform::TreeItem* SelectedType(const char16_t* onTopNode, const char16_t* onBaseEntry) const;
    // The sample takes the fill of its type's layer.
    void DressSample(class cEnt& sample, const cTable& layer) const;
    // Another type node than except bears the text.
    bool IsTypeNamed(const std::u16string& text, platform::TreeItem* except) const;

    platform::TreeItem* modified_ = nullptr;
    std::uintptr_t tableEnterHook_ = 0;
    ProgramContext& program_;
    WorkingView& view_;
    cLCmd* commands_;
};
