/*
 * Keeps a catalogue of object types and shows them in a tree, where a click starts drawing in the
 * working view. A type is one sample entity in the catalogue drawing: its layer carries the label
 * and colour, its geometry gives the family. Adding, changing and deleting act on the samples,
 * then save the catalogue and call BuildTree, which makes the nodes afresh and copies the samples'
 * layers into the view's drawing. The colour being chosen lives in that drawing's colour property,
 * not here.
 */
#include "app/object_types/object_types.h"

#include "app/commands/command_list.h"
#include "app/desktop/colour_button.h"
#include "app/desktop/drawn_picture.h"
#include "app/desktop/layer_pictures.h"
#include "app/desktop/tools.h"
#include "app/model/colour_texts.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "app/model/line_entities.h"
#include "app/model/program_context.h"
#include "app/model/shared_functions.h"
#include "app/view/open_drawings.h"
#include "app/view/working_view.h"

#include "platform/core/file_system.h"
#include "platform/core/number_text.h"
#include "platform/ui/button.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/paint.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <array>
#include <vector>

namespace object_types_detail {

namespace forms = platform::forms;
using platform::TreeItem;

constexpr int kFillAlpha = 20;
constexpr int kColourButton = 13, kColourNameButton = 14;
// The swatch sits this far in from the colour button's top, bottom and left edges.
constexpr int kSwatchInset = 3, kSwatchWidth = 15;
// Node data of a base entry. Sample nodes hold an entity handle in the same place, so this value
// must never be mistaken for one: SampleOf tests for it before it casts.
constexpr std::uintptr_t kBaseEntry = static_cast<std::uintptr_t>(-1);

// The tree's pictures by index: dimensions, texts, lines, surfaces; every node of a family shows its picture.
constexpr int kDimensionsPicture = 0, kTextsPicture = 2, kLinesPicture = 13, kSurfacesPicture = 14;

// One family of the tree: its top node and the fixed entry below it, which has no sample and
// cannot be changed or deleted.
struct TopNode {
    // Stored as the top node's data and used by BuildTree as an index into its array of top nodes.
    TFProto::Family family;
    const char16_t* text;
    const char16_t* baseEntry;
    int engineCommand; // what a base entry starts
    int image;
};
// The order here is the order of the top nodes in the tree. Surfaces and lines start the same
// engine command from their base entries.
constexpr std::array<TopNode, 4> kTopNodes = {{
    {TFProto::kSurfaces, u"Surfaces", u"- Polygone -", kxCmdPline, kSurfacesPicture},
    {TFProto::kLinear, u"Linéaires", u"- Polyligne -", kxCmdPline, kLinesPicture},
    {TFProto::kTexts, u"Textes", u"- Texte -", kxCmdText, kTextsPicture},
    {TFProto::kDimensions, u"Cotations", u"- Cotation -", kxCmdDimali, kDimensionsPicture},
}};

// The list has 15 places, one more than the highest picture index, and only the four family
// indexes are filled; the others stay null. A new family needs its own place filled here.
std::vector<std::shared_ptr<platform::Bitmap>> TreePictures()
{
    const auto& layers = LayerPictures();
    std::vector<std::shared_ptr<platform::Bitmap>> pictures(kSurfacesPicture + 1);
    pictures[kSurfacesPicture] = layers[kSurfaceImage];
    pictures[kLinesPicture] = layers[kLinearImage];
    pictures[kTextsPicture] = layers[kTextImage];
    // A dimension drawn by hand: two uprights at x 2 and 14, a line between them at y 9, and an
    // arrowhead with its tip on each upright.
    pictures[kDimensionsPicture] = DrawnPicture(16, [](PictureInk& ink) {
        const platform::Color blue = platform::Rgb(0, 90, 200);
        ink.Line({{2, 4}, {2, 14}}, blue);
        ink.Line({{14, 4}, {14, 14}}, blue);
        ink.Line({{2, 9}, {14, 9}}, blue);
        ink.Shape({{2, 9}, {6, 7}, {6, 11}}, blue, blue);
        ink.Shape({{14, 9}, {10, 7}, {10, 11}}, blue, blue);
    });
    return pictures;
}

// Null when the number belongs to no family, so callers must test the result.
const TopNode* TopNodeOf(int family)
{
    for (const TopNode& top : kTopNodes)
        if (top.family == family)
            return &top;
    return nullptr;
}

forms::ActionSpec Spec(const char16_t* name, const char16_t* caption, const char16_t* hint = u"")
{
    return {.name = name, .caption = caption, .hint = hint};
}

// Blanks and control characters at both ends go.
std::u16string Trimmed(const std::u16string& text)
{
    // For "  Mur " first stops at 2 and last at 5, which leaves the three letters. In a text of
    // blanks alone first reaches the end, the second loop does not run and the result is empty.
    size_t first = 0, last = text.size();
    while (first < last && text[first] <= u' ')
        ++first;
    while (last > first && text[last - 1] <= u' ')
        --last;
    return text.substr(first, last - first);
}

} // namespace object_types_detail

using namespace object_types_detail;

// The callbacks set here hold this object's address, so it must stay where it is while its window
// lives. Members are built in the order the class declares them, not the order of this list:
// ProtoParam has to be declared before tbParam, which takes its handle.
TFProto::TFProto(platform::forms::Form& owner, ProgramContext& program, WorkingView& view, cLCmd* commands)
    : Form(u"FProto", u"Types d'objets", 300, 600, owner.Handle()),
      ProtoPlus(actions.Add(Spec(u"ProtoPlus", u"+"))),
      ProtoMoins(actions.Add(Spec(u"ProtoMoins", u"-"))),
      ProtoModif(actions.Add(Spec(u"ProtoModif", u"Modif"))),
      ProtoAnnule(actions.Add(Spec(u"ProtoAnnule", u"Annuler", u"Annule la commande en cours"))),
      ProtoSelect(actions.Add(Spec(u"ProtoSelect", u""))),
      tbProto(u"tbProto", Handle(), u"Types"),
      panProto(u"panProto", Handle(), u""),
      ProtoParam(u"ProtoParam", Handle(), u"Paramétage du prototype"),
      tbParam(u"tbParam", ProtoParam.Handle(), u"Objets"),
      Ouvrir(actions.Add(Spec(u"Ouvrir", u"Ouvrir"))),
      Charger(actions.Add(Spec(u"Charger", u"Charger"))),
      program_(program),
      view_(view),
      commands_(commands)
{
    ProtoPlus.OnExecute = [this](forms::Action&) { ProtoPlusExecute(); };
    ProtoMoins.OnExecute = [this](forms::Action&) { ProtoMoinsExecute(); };
    ProtoModif.OnExecute = [this](forms::Action&) { ProtoModifExecute(); };
    ProtoAnnule.OnExecute = [this](forms::Action&) { ProtoAnnuleExecute(); };
    ProtoSelect.OnExecute = [this](forms::Action&) { ProtoSelectExecute(); };
    // ProtoSelect gets no button: a click in the tree runs it.
    for (forms::Action* action : {&ProtoPlus, &ProtoMoins, &ProtoModif, &ProtoAnnule})
        tbProto.AddButton(*action);
    tbProto.SetAlign(forms::Align::Top);
    Charger.OnExecute = [this](forms::Action&) { AdvToolBarButton2Click(); };
    tbParam.AddButton(Ouvrir);
    tbParam.AddButton(Charger);
    tbParam.SetAlign(forms::Align::Top);
    ProtoParam.SetBounds(0, 400, 300, 200);
    ProtoParam.SetAlign(forms::Align::Bottom);
    Table = platform::CreateWindow({platform::control_class::ListView, u"",
                                    platform::style::Child | platform::style::Visible | platform::style::Border |
                                        platform::list_view_style::Report,
                                    0, 0, forms::ToolBar::kHeight, 300, 170, ProtoParam.Handle(), 2});
    // Each column goes in at the current column count, that is, after the last one. The widths add
    // up to 291, which fits in the table's 300.
    for (const auto& [title, width] : {std::pair{u"", 20}, {u"Objet", 90}, {u"Type", 38}, {u"Proto", 143}})
        platform::ListViewInsertColumn(Table, platform::ListViewColumnCount(Table), title, width);
    TV = platform::CreateWindow({platform::control_class::TreeView, u"",
                                 platform::style::Child | platform::style::Visible | platform::style::Border |
                                     platform::tree_view_style::HasButtons | platform::tree_view_style::HasLines |
                                     platform::tree_view_style::LinesAtRoot |
                                     platform::tree_view_style::ShowSelectionAlways,
                                 0, 0, forms::ToolBar::kHeight, 300, 370, Handle(), 1});
    platform::TreeSetImages(TV, TreePictures());
    // The hook hears of every window the pointer enters, hence the test. Its identifier is kept
    // because the destructor has to take the hook out before the captured object is gone.
    tableEnterHook_ = platform::InstallPointerEnterHook([this](platform::Window* entered) {
        if (entered == Table)
            TableMouseEnter();
    });
    popProto.Add({.caption = u"Ajouter", .onClick = [this] { ProtoPlus.Execute(); }});
    popProto.Add({.caption = u"Supprimer", .onClick = [this] { ProtoMoins.Execute(); }});
    popProto.Add({.caption = u"Modifier", .onClick = [this] { ProtoModif.Execute(); }});

    // The definition fields, lent to the definition dialogs.
    panProto.Show(false);
    panProto.SetBounds(0, 0, 330, 96);
    // The fields are children of panProto, so their positions count from its corner and their
    // messages reach it, not the form. ButtonPanel hands them back through the two callbacks set
    // below.
    const auto child = [&](std::u16string_view cls, std::u16string_view text, std::uint32_t style, int x, int y, int w,
                           int h, int id) {
        return platform::CreateWindow({cls, text, platform::style::Child | platform::style::Visible | style, 0, x, y, w,
                                       h, panProto.Handle(), id});
    };
    child(platform::control_class::Static, u"Libellé", 0, 4, 6, 70, 20, 0);
    aeLayer = child(platform::control_class::Edit, u"", platform::style::TabStop | platform::style::Border, 80, 4, 240,
                    22, 10);
    child(platform::control_class::Static, u"Type", 0, 4, 36, 70, 20, 0);
    rgSurface = child(platform::control_class::Button, u"Surfacique",
                      platform::style::TabStop | platform::button_style::AutoRadioButton, 80, 34, 110, 20, 11);
    rgLineaire = child(platform::control_class::Button, u"Linéaire", platform::button_style::AutoRadioButton, 200, 34,
                       110, 20, 12);
    bProtoCouleur = child(platform::control_class::Button, u"   Couleur    ",
                          platform::style::TabStop | platform::button_style::OwnerDraw, 80, 64, 110, 24, kColourButton);
    // OnButton does not react to this button: it shows the colour's name, which
    // bProtoCouleurDrawButton writes on it.
    bColor = child(platform::control_class::Button, u"", 0, 200, 64, 110, 24, kColourNameButton);
    panProto.OnButton = [this](int id) {
        if (id == kColourButton)
            bProtoCouleurClick();
    };
    panProto.OnDrawButton = [this](const platform::DrawItemInfo& item) {
        if (item.controlId == kColourButton)
            bProtoCouleurDrawButton(item);
    };
    // Closing keeps the window, its catalogue and tree, for the menu to show again.
    OnClose = [this] {
        Show(false);
        return false;
    };
    // Both dialogs borrow the same panel, so the fields still hold what the previous dialog left.
    // ProtoPlusExecute and ProtoModifExecute therefore fill them before each run.
    for (forms::InputDialog* dialog : {&InputProto, &iModifProto}) {
        dialog->title = u"Ajout d'une définition";
        dialog->custom = &panProto;
    }
    Realign();
}

// The hook goes first, since its callback uses this object. The catalogue's drawing belongs to
// this window and is deleted with it.
TFProto::~TFProto()
{
    platform::RemovePointerEnterHook(tableEnterHook_);
    EngineApi::kxDeleteDrawing(catalogue.GetDrawingHandle());
}

void TFProto::TableMouseEnter()
{
    platform::SetFocus(Table);
}

// Notify messages end here, whichever control sent them; the other kinds go on to Form. Only those
// of the tree that concern a node have an effect.
void TFProto::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (kind == platform::Message::Notify) {
        const auto* notice = reinterpret_cast<const platform::TreeViewNotify*>(lparam);
        if (notice->header.from != TV || !notice->item)
            return;
        // The click runs the same action as any other caller would, and ProtoSelectExecute reads
        // the node from the tree's selection rather than from the notice.
        if (notice->header.code == platform::tree_view_notify::Click)
            ProtoSelect.Execute();
        // The second press of a double-click brought the keys back to the tree while the type's
        // command, started by the first, asks for its points: they go to the drawing again.
        if (notice->header.code == platform::tree_view_notify::DoubleClick && view_.View() &&
            EngineApi::kxPropGetInt(view_.Window(), kxPropWindowRunningCommand) != 0)
            EngineApi::kxWndSetFocus(view_.Window());
        if (notice->header.code == platform::tree_view_notify::RightClick) {
            // The menu acts on the selected node: the one the user pointed at.
            platform::TreeSelectItem(TV, notice->item);
            popProto.Popup(platform::ClientToScreen(TV, notice->point), Handle());
        }
        return;
    }
    Form::Notified(kind, wparam, lparam);
}

// Lets the owner of the panel answer for its buttons wherever the panel is shown. A callback that
// is not set is skipped, and the message goes on to Panel in either case.
void ButtonPanel::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (kind == platform::Message::Command && OnButton)
        OnButton(platform::CommandId(wparam));
    if (kind == platform::Message::DrawItem && OnDrawButton)
        OnDrawButton(*reinterpret_cast<const platform::DrawItemInfo*>(lparam));
    Panel::Notified(kind, wparam, lparam);
}

KxHandle TFProto::GetDefinitionsBlock() const
{
    return PropHandle(catalogue.GetDrawingHandle(), kxPropDrawingModelSpace);
}

// The name is kept even when there is no such file yet: SaveDefinitions then writes the first
// catalogue under it. The tree is not rebuilt here, so BuildTree has to follow for the loaded
// types to appear.
void TFProto::OpenCatalogue(const std::u16string& catalogueFile)
{
    fileName = catalogueFile;
    if (!platform::FileExists(fileName))
        return;
    // The setting is global to the engine, not tied to this drawing, so it is switched on again as
    // soon as the load returns.
    PutBool(nullptr, kxPropGlobalAddLoadedToRecent, false);
    EngineApi::kxDrwLoad(catalogue.GetDrawingHandle(), fileName.c_str(), nullptr, nullptr);
    PutBool(nullptr, kxPropGlobalAddLoadedToRecent, true);
}

void TFProto::SaveDefinitions()
{
    // The catalogue is no drawing of the user's: it stays out of the recent files.
    PutBool(nullptr, kxPropGlobalAddLoadedToRecent, false);
    EngineApi::kxDrwSave(catalogue.GetDrawingHandle(), fileName.c_str(), 1, nullptr);
    PutBool(nullptr, kxPropGlobalAddLoadedToRecent, true);
}

// Goes through the layers of the samples, not all layers of the catalogue, so a layer without a
// sample does not block a name. The shared selection is refilled on each call.
bool TFProto::IsNameTaken(const std::u16string& name)
{
    const std::u16string wanted = Trimmed(name);
    samples.Clear();
    samples.LoadAll(GetDefinitionsBlock(), nullptr, false);
    for (int i = 0; i < samples.Count(); ++i)
        if (cTable::AttachLayer(cEnt(samples.Get(i)).GetLayer()).GetName() == wanted)
            return true;
    return false;
}

// Empties the tree and fills it from the catalogue. Node pointers obtained earlier are dead
// afterwards, so callers make this their last step.
void TFProto::BuildTree()
{
    platform::TreeDeleteAll(TV);
    modified_ = nullptr;
    // Indexed by family number, with more places than there are families; those not used stay
    // null, which the loop that expands the nodes tests for.
    std::array<TreeItem*, 5> tops{};
    for (const TopNode& top : kTopNodes) {
        TreeItem* node = platform::TreeInsertItem(TV, nullptr, platform::TreeInsert::Last, top.text, top.family,
                                                  top.image, top.image);
        platform::TreeInsertItem(TV, node, platform::TreeInsert::Last, top.baseEntry, kBaseEntry, top.image, top.image);
        tops[top.family] = node;
    }
    samples.Clear();
    samples.LoadAll(GetDefinitionsBlock(), nullptr, false);
    for (int i = 0; i < samples.Count(); ++i) {
        const cEnt sample(samples.Get(i));
        // Each sample's layer is brought into the user's drawing, so that the type's layer is
        // there when something is drawn with it. This comes before the family is known and so also
        // covers samples that get no node.
        cTable copied;
        if (view_.View())
            CopyLayerTo(copied, view_.Drawing(), sample.GetLayer());
        const int geometryClass = sample.GetGeometryClass();
        // A polyline is a surface when its geometry class is 1 and a line otherwise; class 4 goes
        // under the texts. Any other sample keeps a null family and is not listed.
        TreeItem* family = nullptr;
        if (sample.GetType() == kxEntPolyline)
            family = tops[geometryClass == 1 ? kSurfaces : kLinear];
        else if (geometryClass == 4)
            family = tops[kTexts];
        // The node's data is the sample's handle, which SampleOf gives back; its text is the name
        // of the sample's layer.
        if (family) {
            const int image = platform::TreeGetItemImage(TV, family);
            platform::TreeInsertItem(TV, family, platform::TreeInsert::Last,
                                     cTable::AttachLayer(sample.GetLayer()).GetName(),
                                     reinterpret_cast<std::uintptr_t>(sample.GetHandle()), image, image);
        }
    }
    for (TreeItem* top : tops)
        if (top)
            platform::TreeExpand(TV, top, true);
    view_.Regen(nullptr);
}

// Looks at sample nodes only, so a type may bear the text of a base entry. The node in except is
// passed over: a type being modified can keep its own name, for instance when only its colour
// changes.
bool TFProto::IsTypeNamed(const std::u16string& text, TreeItem* except) const
{
    for (TreeItem* top = platform::TreeGetRoot(TV); top; top = platform::TreeGetNextSibling(TV, top))
        for (TreeItem* node = platform::TreeGetChild(TV, top); node; node = platform::TreeGetNextSibling(TV, node))
            if (node != except && SampleOf(node) && platform::TreeGetItemText(TV, node) == text)
                return true;
    return false;
}

// Searches each top node before its children and returns the first match, base entries included;
// null when no node has the text.
TreeItem* TFProto::FindNode(const std::u16string& text) const
{
    for (TreeItem* top = platform::TreeGetRoot(TV); top; top = platform::TreeGetNextSibling(TV, top)) {
        if (platform::TreeGetItemText(TV, top) == text)
            return top;
        for (TreeItem* node = platform::TreeGetChild(TV, top); node; node = platform::TreeGetNextSibling(TV, node))
            if (platform::TreeGetItemText(TV, node) == text)
                return node;
    }
    return nullptr;
}

// The level is tested as well because the data of a top node is a family number, not an entry's.
bool TFProto::IsBaseEntry(TreeItem* node) const
{
    return platform::TreeGetLevel(TV, node) == 1 && platform::TreeGetItemData(TV, node) == kBaseEntry;
}

// Null for no node, a top node or a base entry. The tests must precede the cast, since the data of
// those nodes is a number and not a handle.
KxHandle TFProto::SampleOf(TreeItem* node) const
{
    if (!node || platform::TreeGetLevel(TV, node) != 1 || IsBaseEntry(node))
        return nullptr;
    return reinterpret_cast<KxHandle>(platform::TreeGetItemData(TV, node));
}

std::u16string TFProto::Label() const
{
    return platform::GetWindowText(aeLayer);
}

bool TFProto::SurfaceChosen() const
{
    return platform::GetButtonCheck(rgSurface) == 1;
}

// Sets both buttons explicitly, so nothing is left from the last dialog. Every family other than
// surfaces shows as linear.
void TFProto::ChooseType(int family)
{
    platform::SetButtonCheck(rgSurface, family == kSurfaces ? 1 : 0);
    platform::SetButtonCheck(rgLineaire, family == kSurfaces ? 0 : 1);
}

// The drawing's current colour stands in for a field of the dialog; without a view there is none
// and the text is empty.
std::u16string TFProto::ChosenColour() const
{
    return view_.View() ? PropText(view_.Drawing(), kxPropDrawingColor) : std::u16string();
}

// A layer needs a colour of its own, and "ByLayer" or "ByBlock" would refer to something else.
// They are replaced by the colour of the drawing's current layer; any other choice passes
// unchanged.
std::u16string TFProto::LayerColour() const
{
    const std::u16string chosen = ChosenColour();
    if (!view_.View() || (chosen != u"ByLayer" && chosen != u"ByBlock"))
        return chosen;
    return cTable::AttachLayer(PropHandle(view_.Drawing(), kxPropDrawingCurrentLayer)).GetColorText();
}

void TFProto::RunInView(int command) const
{
    if (view_.View())
        EngineApi::kxWndExeCommand(view_.Window(), command, 0);
}

void TFProto::RefreshColour() const
{
    platform::InvalidateRect(bProtoCouleur, nullptr, true);
    platform::InvalidateRect(bColor, nullptr, true);
}

// The engine's colour command works on the view's drawing and so sets the property that
// ChosenColour reads. Without a view nothing is chosen and the buttons are merely redrawn.
void TFProto::bProtoCouleurClick()
{
    RunInView(kxCmdColor);
    RefreshColour();
}

// The button is owner-drawn, so face, edge and caption are all painted here. Without a view it
// stops before the swatch, as there is no drawing to take a colour from.
void TFProto::bProtoCouleurDrawButton(const platform::DrawItemInfo& item)
{
    platform::Canvas& canvas = *item.canvas;
    const platform::Rect& face = item.rect;
    canvas.FillRect(face, platform::Brush::SolidColor(platform::kWindowFace));
    platform::DrawRaisedEdge(canvas, face, (item.state & platform::item_state::Selected) != 0);
    platform::DrawTextInBox(canvas, platform::GetWindowText(item.control), face,
                            platform::draw_text::kCenter | platform::draw_text::kVCenter, platform::kText);
    if (!view_.View())
        return;
    // On a button 110 wide and 24 high the swatch runs from 3 to 18 across and from 3 to 21 down.
    canvas.FillRect({face.left + kSwatchInset, face.top + kSwatchInset, face.left + kSwatchInset + kSwatchWidth,
                     face.bottom - kSwatchInset},
                    platform::Brush::SolidColor(CanvasColour(ColorNameToRgb(LayerColour()))));
    // The name beside the swatch is renewed as part of the painting, so invalidating this button
    // is enough to bring both up to date.
    platform::SetWindowText(bColor, u"    " + ChosenColour());
}

void TFProto::ProtoPlusExecute()
{
    if (!enabled)
        return;
    platform::SetWindowText(aeLayer, u"");
    ChooseType(kSurfaces);
    InputProtoDialogButtonClick(InputProto.Run(Handle()));
}

// Does nothing unless button 1 closed the dialog. The name is checked and the layer obtained
// before the sample is added, so a refusal at either point leaves no sample behind.
void TFProto::InputProtoDialogButtonClick(int button)
{
    if (button != 1)
        return;
    const std::u16string label = Label();
    if (IsNameTaken(label)) {
        ShowInfoMessage(u"Ce nom est déjà donné, changez de nom", u"");
        return;
    }
    const KxHandle drawing = catalogue.GetDrawingHandle();
    cTable layer;
    if (!SelectOrCreateLayer(layer, drawing, label, u"7", nullptr, 0)) {
        ShowInfoMessage(u"Impossible de créer cette définition, changez le nom", u"");
        return;
    }
    // Replaces the colour "7" passed when the layer was asked for.
    layer.SetColorText(LayerColour());
    EngineApi::kxDrwRegenViews(drawing, layer.GetHandle());
    const bool surface = SurfaceChosen();
    cPline sample;
    // The dialog's choice of surface or line survives only in these last two arguments: BuildTree
    // later reads the family back from the sample's geometry class.
    sample.AddToBlock(GetDefinitionsBlock(), 0, surface ? 1 : 0, surface ? 1 : 0);
    // The shape itself is of no importance to the type. Three points not in line are enough to
    // enclose an area, here 50 when the outline is closed.
    sample.AddVertex(nullptr, 0, 0, 0);
    sample.AddVertex(nullptr, 10, 10, 0);
    sample.AddVertex(nullptr, 10, 0, 0);
    sample.SetLayer(layer.GetHandle());
    DressSample(sample, layer);
    SaveDefinitions();
    BuildTree();
}

// Returns the selected node only if it stands for a sample; otherwise it tells the user why not
// and returns null. The two texts let each command word its own refusal. While the window is not
// enabled it returns null without a message.
TreeItem* TFProto::SelectedType(const char16_t* onTopNode, const char16_t* onBaseEntry) const
{
    if (!enabled)
        return nullptr;
    TreeItem* node = platform::TreeGetSelection(TV);
    const char16_t* refusal = !node             ? u"Aucune définition sélectionnée"
        : platform::TreeGetLevel(TV, node) == 0 ? onTopNode
        : IsBaseEntry(node)                     ? onBaseEntry
                                                : nullptr;
    if (refusal) {
        ShowInfoMessage(refusal, u"");
        return nullptr;
    }
    return node;
}

// Gives the sample the fill and border that new and modified types share. The layer must already
// have its final colour, because the fill takes a copy of the colour's text and does not follow
// later changes.
void TFProto::DressSample(cEnt& sample, const cTable& layer) const
{
    sample.SetFillColor(layer.GetColorText());
    sample.SetFillAlpha(kFillAlpha);
    PutBool(sample.GetHandle(), kxPropPlineBorder, true);
    EngineApi::kxDrwRegenViews(catalogue.GetDrawingHandle(), sample.GetHandle());
}

// Loads the panel with the type's present label, colour and family, then runs the dialog.
void TFProto::ProtoModifExecute()
{
    TreeItem* node =
        SelectedType(u"Modification de type Impossible", u"Modification d'une définition de base impossible");
    if (!node)
        return;
    cTable layer = cTable::AttachLayer(cEnt(SampleOf(node)).GetLayer());
    platform::SetWindowText(aeLayer, layer.GetName());
    PutHandle(catalogue.GetDrawingHandle(), kxPropDrawingCurrentLayer, layer.GetHandle());
    // The layer's colour becomes the drawing's current one because the swatch and LayerColour read
    // it there. Confirming without touching the colour thus keeps the type's own.
    if (view_.View())
        PutText(view_.Drawing(), kxPropDrawingColor, NonEmptyText(layer.GetColorText()));
    ChooseType(static_cast<int>(platform::TreeGetItemData(TV, platform::TreeGetParent(TV, node))));
    RefreshColour();
    // Set just before the dialog runs, for its handler to know which type is meant; the handler
    // clears it again.
    modified_ = node;
    iModifProtoDialogButtonClick(iModifProto.Run(Handle()));
}

void TFProto::iModifProtoDialogButtonClick(int button)
{
    // Taken and cleared in one step, so a cancelled or refused dialog leaves no node behind for a
    // later call.
    TreeItem* node = std::exchange(modified_, nullptr);
    if (button != 1 || !node)
        return;
    const std::u16string label = Label();
    if (IsTypeNamed(label, node)) {
        ShowInfoMessage(u"Cette définition existe déja", u"");
        return;
    }
    const KxHandle drawing = catalogue.GetDrawingHandle();
    cEnt sample(SampleOf(node));
    cTable layer = cTable::AttachLayer(sample.GetLayer());
    // The sample stays on the same layer, which is recoloured and renamed in place, so the type
    // changes without moving any entity.
    layer.SetColorText(LayerColour());
    layer.SetName(label);
    EngineApi::kxDrwRegenViews(drawing, layer.GetHandle());
    DressSample(sample, layer);
    SaveDefinitions();
    BuildTree();
}

void TFProto::ProtoMoinsExecute()
{
    TreeItem* node =
        SelectedType(u"Impossible de supprimer un type de donnée", u"Impossible de supprimer une définition de base");
    if (!node)
        return;
    if (AskYesNo(u"On supprime la définition '" + platform::TreeGetItemText(TV, node) + u"' ?") != 1)
        return;
    // Only the sample is erased. Its layer is left in the catalogue, and nothing is removed from
    // the user's drawing.
    cEnt(SampleOf(node)).Erase(1);
    SaveDefinitions();
    BuildTree();
}

// A running command is stopped whatever node is selected, so selecting a family does no more than
// that. Base entries start an engine command, samples of surfaces and lines one of the program's
// own.
void TFProto::ProtoSelectExecute()
{
    TreeItem* node = platform::TreeGetSelection(TV);
    if (!enabled || !view_.View() || !node)
        return;
    const KxHandle drawing = view_.Drawing();
    EngineApi::kxWndStopCommand(view_.Window());
    const KxHandle viewRecord = PropHandle(drawing, kxPropDrawingCurrentView);
    if (platform::TreeGetLevel(TV, node) == 0)
        return;
    const int family = static_cast<int>(platform::TreeGetItemData(TV, platform::TreeGetParent(TV, node)));
    if (IsBaseEntry(node)) {
        // A base entry has no layer of its own, so drawing goes back to the standard layer instead
        // of the one last in use.
        PutHandle(drawing, kxPropDrawingCurrentLayer, PropHandle(drawing, kxPropDrawingStandardLayer));
        if (const TopNode* top = TopNodeOf(family))
            RunInView(top->engineCommand);
        return;
    }
    const int id = family == kSurfaces ? program_command_id::Contour : program_command_id::Ligne;
    // Stays null without a command list, and for texts and dimensions, which have no program
    // command here; then only the escape at the end runs.
    ccCmd* command = commands_ && (family == kSurfaces || family == kLinear) ? commands_->FindById(id) : nullptr;
    if (command) {
        // The command object is found by its number and not created here, so all four fields are
        // set anew before it starts; values from an earlier type must not remain.
        command->prototype = SampleOf(node);
        command->block = PropHandle(viewRecord, kxPropViewBlock);
        command->callback = nullptr;
        command->text = platform::TreeGetItemText(TV, node);
        EngineApi::kxWndExeCommand(view_.Window(), id, family == kSurfaces ? 1 : 0);
    }
    RunInView(kxCmdEscape);
}

void TFProto::ProtoAnnuleExecute()
{
    RunInView(kxCmdEscape);
}

// Refills the table with the objects of the view's first block. The old rows go first, so without
// a view the table ends up empty.
void TFProto::ListDrawingObjects()
{
    platform::ListViewDeleteAllItems(Table);
    if (!view_.View())
        return;
    cSelect objects;
    objects.LoadAll(view_.FirstBlock(), nullptr, false);
    struct Row {
        std::u16string kind, type;
        KxHandle entity;
    };
    std::vector<Row> rows;
    for (int i = 0; i < objects.Count(); ++i) {
        const cEnt entity(objects.Get(i));
        // An object without a "PRO" value shows its own number in that place, so the cell is not
        // left empty.
        std::u16string type = entity.GetXDataValue(u"PRO");
        if (type.empty())
            type = platform::FormatInteger(entity.GetId());
        rows.push_back({entity.GetTypeLabel(), type, entity.GetHandle()});
    }
    // The sort is stable: objects of the same kind keep the order in which they were loaded.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.kind < b.kind; });
    for (const Row& row : rows) {
        const int item = platform::ListViewInsertItem(Table, platform::ListViewItemCount(Table), row.kind,
                                                      reinterpret_cast<std::uintptr_t>(row.entity));
        platform::ListViewSetItemText(Table, item, 1, row.type);
    }
}

void TFProto::AdvToolBarButton2Click()
{
    if (!view_.View())
        return;
    EngineApi::kxDrwLoad(view_.Drawing(), u"<Dialog>", Handle(), view_.Window());
    // The load goes into the view's existing drawing, so the caption and the table, which describe
    // its former content, are renewed afterwards.
    SetCaption(view_.View()->GetDrawingName());
    ListDrawingObjects();
}
