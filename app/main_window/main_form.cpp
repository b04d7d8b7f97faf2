/*
 * Builds the main window round the drawing workspace and connects the menu, the KML bar and the
 * shortcuts to it. The constructor lays out the frame, then FormCreate makes the workspace, docks
 * its bars and moves its layer panel into the left bar. The click handlers pass the workspace's
 * current view, its layer panel and the shared context_ to the windows and transfers they start.
 * The destructor releases what was built on the workspace before the workspace itself.
 */
#include "app/main_window/main_form.h"

#include "app/desktop/help.h"
#include "app/desktop/program_settings.h"
#include "app/desktop/tools.h"
#include "app/exchange/kml_transfer.h"
#include "app/layer_panel/layer_manager.h"
#include "app/main_window/icon_server.h"
#include "app/view/open_drawings.h"

#include "platform/core/file_system.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

using platform::forms::Align;

TMainForm::TMainForm(ProgramContext start)
    : Form(u"MainForm", kProgramTitle, 1184, 712),
      navBar(u"navBar", Handle()),
      npLayer(u"npLayer", navBar.Handle()),
      Splitter1(u"Splitter1", Handle(), Align::Left),
      MainMenu1(u"MainMenu1", Handle()),
      kmlTransfer({.name = u"BitBtn1",
                   .caption = u"Transfert KML / KMZ",
                   .hint = u"Transfert du dessin au format KML / KMZ pour visualisation dans GoogleErarth"}),
      ToolBar(u"ToolBar", Handle(), u"KML"),
      context_(std::move(start))
{
    // The bar's button and the entry in the KML menu end in the same handler.
    kmlTransfer.OnExecute = [this](platform::forms::Action&) { ransfertKML1Click(); };
    ToolBar.AddButton(kmlTransfer);
    SetMainForm(true);
    navBar.SetBounds(0, 0, 250, 10);
    navBar.SetAlign(Align::Left);
    Splitter1.SetLeft(250);
    npLayer.SetAlign(Align::Client);
    // Must come before the next two steps: the icon picker takes the workspace's working view, and
    // BuildMenu looks up the workspace's actions. Both would go through a null workspace_
    // otherwise.
    FormCreate();
    iconPicker_ = std::make_unique<TFWImage>(ProgramIconPickerServices(context_, workspace_->Working()));
    BuildMenu();
    // A modified drawing is not lost by closing the program.
    OnClose = [this] { return !workspace_ || workspace_->ConfirmDiscard(); };
}

TMainForm::~TMainForm()
{
    // The object-type editor and the icon picker were given the workspace's working view, so they
    // go before it. context_ and keptTakeoffs_ are still alive here, as members are destroyed
    // after this body has run.
    kmlTakeoff_.takeoff.reset();
    objectTypes_.reset();
    iconPicker_.reset();
    workspace_.reset();
}

void TMainForm::FormCreate()
{
    workspace_ = std::make_unique<TFormG>(*this, context_, keptTakeoffs_);
    workspace_->FormCreate();
    workspace_->HostInMainForm(*this, false);
    // The second argument names a bar and is not its position; the place along the dock follows
    // from the order of the calls. Swapping two of these lines swaps the bars.
    workspace_->DockToolBarAt(0, 6); // tbFichier on dTopTop
    workspace_->DockToolBarAt(0, 3); // tbDessin after it
    workspace_->DockToolBarAt(0, 5); // tbMesure
    workspace_->DockToolBarAt(2, 4); // tbModif on the left dock
    // Docking the KML bar brings the workspace's bars home first, so the take-off bar comes after it.
    workspace_->DockToolBar(ToolBar);
    workspace_->DockTakeoffBar();
    workspace_->FindAction(u"PointPoint").SetChecked(false);
    // The panel is displayed inside npLayer but is still reached through the workspace's
    // LayerPanel(), as the handlers below do.
    TTFLayer& layerPanel = *workspace_->LayerPanel();
    layerPanel.SetParent(npLayer);
    layerPanel.SetAlign(Align::Client);
    npLayer.SetCaption(layerPanel.Caption());
    context_.layerTreeEnabled = 1;
    layerPanel.RefreshLayers(1);
    // The test of workspace_ makes a key that arrives without a workspace answer false instead of
    // going through a null pointer.
    OnShortcut = [this](std::uint32_t key, std::uint32_t modifiers) {
        return workspace_ && workspace_->RunShortcut(key, modifiers);
    };
    Maximize();
}

void TMainForm::BuildMenu()
{
    // AddMenu gives the number that later AddItem calls use to say which menu they fill.
    const int file = MainMenu1.AddMenu(u"Fichier");
    // The menu gets the address of the workspace's own action, not a copy, so the action must live
    // as long as the entry can be used.
    const auto addAction = [&](const char16_t* item, const char16_t* action) {
        MainMenu1.AddItem(file, {.name = item, .action = &workspace_->FindAction(action)});
    };
    addAction(u"Nouveau1", u"fNew");
    addAction(u"OuvrirDessin1", u"fOuvrir");
    MainMenu1.AddItem(file,
                      {.name = u"OuvrirbaseexterneMIFMIDSHP1",
                       .caption = u"Ouvrir base externe MIF-MID, SHP",
                       .onClick = [this] { OuvrirbaseexterneMIFMIDSHP1Click(); }});
    addAction(u"Ajoutedessin1", u"fAddDrw");
    addAction(u"Fichiersrcents1", u"fRecent");
    addAction(u"Sauvegarder1", u"fSauve");
    addAction(u"Sauvegardersous1", u"fSaveAs");
    MainMenu1.AddItem(file, {.separator = true});
    MainMenu1.AddItem(file, {.name = u"Quitter1", .caption = u"Quitter", .onClick = [this] { Quitter1Click(); }});
    const int kml = MainMenu1.AddMenu(u"KML");
    MainMenu1.AddItem(
        kml, {.name = u"ransfertKML1", .caption = u"Transfert KML", .onClick = [this] { ransfertKML1Click(); }});
    const int cloud = MainMenu1.AddMenu(u"Cloud");
    MainMenu1.AddItem(cloud, {.name = u"WendataItem1", .caption = u"Paramètres", .onClick = [this] {
                                  context_.cloudFolder = ChooseCloudFolder(Handle(), context_.generalFolder);
                              }});
    const int help = MainMenu1.AddMenu(u"Aide");
    MainMenu1.AddItem(help, {.name = u"Active1", .caption = u"Aide", .onClick = [this] { Active1Click(); }});
    const int objects = MainMenu1.AddMenu(u"Objets");
    MainMenu1.AddItem(
        objects, {.name = u"TypesObjets1", .caption = u"Types d'objets", .onClick = [this] { ObjectTypesClick(); }});
}

void TMainForm::ObjectTypesClick()
{
    // The editor and the catalogue it opened are kept, so later clicks skip this block and come
    // back to the same window.
    if (!objectTypes_) {
        objectTypes_ = std::make_unique<TFProto>(*this, context_, workspace_->Working(), workspace_->Commands());
        objectTypes_->OpenCatalogue(context_.modelesFolder + u"/types_objets.kxd");
        objectTypes_->enabled = 1;
    }
    // Done at each click, the first included, so the window is shown with a tree just built.
    objectTypes_->BuildTree();
    objectTypes_->Show(true);
}

void TMainForm::OuvrirbaseexterneMIFMIDSHP1Click()
{
    const WorkingView& working = workspace_->Working();
    // Without a current view there is no drawing to import into, and the click does nothing.
    if (!working.View())
        return;
    TTFLayer* layerPanel = workspace_->LayerPanel();
    // The view and the drawing are asked for at the click, so the import goes into whatever
    // drawing is current then. Its table window joins those of the layer panel, the list
    // TableWindowsOpened gives.
    OpenExternalBase(workspace_->RunningWork(), Handle(), layerPanel->Tables.View(), working.Drawing(),
                     layerPanel->Tables, layerPanel, context_.generalFolder);
}

const TableWindows& TMainForm::TableWindowsOpened() const
{
    // This is a reference into the layer panel, good as long as the workspace lives.
    return workspace_->LayerPanel()->Tables.Windows();
}

void TMainForm::ransfertKML1Click()
{
    // The navigation bar holds the keys while the transfer runs; where the user worked (the drawing)
    // has them back afterwards.
    platform::Window* working = platform::GetFocus();
    // The focus had to be read before this call, which moves it.
    platform::SetFocus(navBar.Handle());
    // The take-off is held by kmlTakeoff_ and not by a local variable, so it is still there once
    // this handler returns.
    StartKmlTransfer(context_, workspace_->Working(),
                     {iconPicker_.get(), workspace_->ShownTakeoffWindow(), shownKmlWindow_, workspace_->LayerPanel()->Tables,
                      workspace_->LongWorks()},
                     kmlTakeoff_.takeoff, Handle());
    // There may have been no focused window, or it may have been destroyed during the transfer; in
    // both cases the focus is left as it is.
    if (working && platform::IsWindow(working))
        platform::SetFocus(working);
}

void TMainForm::Active1Click()
{
    ShowHelpTopic(context_.helpFile, 0);
}
