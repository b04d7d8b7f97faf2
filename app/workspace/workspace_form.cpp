/*
 * Sets up the workspace's parts, lends them to the main form and takes everything down in an order
 * the engine can bear. The constructor wires panels, commands, the layer panel and the callbacks
 * of the program and its event door; FormCreate then starts the engine, and HostInMainForm makes
 * the first view. Until that last step view_ is null, which the docking and resizing methods allow
 * for. Parts reach the current view through the shared workingView_, so they can be built before
 * it exists. Tool bars are parented either to a dock or to the workspace itself, and that parent
 * tells whether a bar is in use.
 */
#include "app/workspace/workspace_form.h"

#include "app/desktop/tools.h"
#include "app/model/engine_api.h"
#include "app/model/engine_events.h"
#include "app/model/workspace_questions.h"
#include "app/view/engine_pane.h"
#include "app/view/open_drawings.h"
#include "app/view/view_hooks.h"
#include "app/workspace/convert_command.h"
#include "app/workspace/event_routing.h"
#include "app/workspace/handle_argument.h"
#include "app/workspace/workspace_table_services.h"

#include "platform/core/file_system.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace workspace_form_detail {

// Writes a text property with a null object, the form the global settings in LoadEngine take.
void SetEngineText(int identifier, const std::u16string& text)
{
    EngineApi::kxPropPutStr(nullptr, identifier, text.c_str());
}

} // namespace workspace_form_detail

using platform::forms::Align;

// Members are initialised in the order the header declares them, not the order written here. The
// door, workingView_ and references_ come first there because later parts take references to them:
// panRef is given *references_, and longWorks_ the door's runningWork.
TFormG::TFormG(platform::forms::Form& owner, ProgramContext& program, KeptTakeoffs& keptTakeoffs)
    : Form(u"FormG", u"FormG", 800, 600, owner.Handle()),
      door_(program),
      workingView_(program),
      references_(std::make_unique<cXRef>(workingView_)),
      dTop(u"dTop", Handle()),
      dTopTop(u"dTopTop", Handle()),
      dBottom(u"dBottom", Handle()),
      dRight(u"dRight", Handle()),
      dLeft(u"dLeft", Handle()),
      tbFichier(u"tbFichier", Handle(), u"Fichier"),
      tbLayer(u"tbLayer", Handle(), u"Dessin"),
      tbSnap(u"tbSnap", Handle(), u"Accrochages"),
      tbDessin(u"tbDessin", Handle(), u"Dessin"),
      tbModif(u"tbModif", Handle(), u"Dessin"),
      tbZoom(u"tbZoom", Handle(), u"Zoom"),
      tbMesure(u"tbMesure", Handle(), u"Mesures"),
      tbTopo(u"tbTopo", Handle(), u"POINTS TOPO"),
      PanCmd(u"PanCmd", Handle(), u"Commandes"),
      PanDessin(u"PanDessin", Handle(), u"Aperçu Dessin"),
      PanProp(u"PanProp", Handle(), u"Propriétés"),
      Split(u"Split", Handle(), Align::Right),
      SplitBas(u"SplitBas", Handle(), Align::Bottom),
      stBar(u"stBar", Handle()),
      Jauge(u"Jauge", Handle()),
      panMEP(u"panMEP", Handle(), u"Mise en Page"),
      lFormatPage(u"lFormatPage", panMEP.Handle(), u"Format"),
      lPageLong(u"lPageLong", panMEP.Handle(), u"Largeur"),
      lPageHaut(u"lPageHaut", panMEP.Handle(), u"Hauteur"),
      lEchelle(u"lEchelle", panMEP.Handle(), u"Echelle"),
      cbFormatPage(u"cbFormatPage", panMEP.Handle()),
      aePageLong(u"aePageLong", panMEP.Handle(), u"0.00"),
      aePageHaut(u"aePageHaut", panMEP.Handle(), u"0.00"),
      rgOrient(u"rgOrient", panMEP.Handle()),
      cbEchelle(u"cbEchelle", panMEP.Handle()),
      aeEchelle(u"aeEchelle", panMEP.Handle(), u"500", true),
      bColor(u"bColor", Handle()),
      bgSnap(u"bgSnap", Handle(), u"Sélection les modes d'accrochage"),
      snapSwitches(u"snapSwitches", Handle(), u"Accrochages"),
      panSysCoord(u"panSysCoord", Handle()),
      cbSysSource(u"cbSysSource", panSysCoord.Handle()),
      cbSysDest(u"cbSysDest", panSysCoord.Handle()),
      tbConvert(u"tbConvert", Handle(), u"Conversion"),
      tbHelmert(u"tbHelmert", Handle(), u"Helmert"),
      tbMetre(u"tbMetre", Handle(), u"Métré"),
      cbSource(u"cbSource", Handle()),
      cbDest(u"cbDest", Handle()),
      panAbsOrd(u"panAbsOrd", Handle()),
      panRef(Handle(), program, workingView_, *references_, [this] { return ReferenceFileRequest(); }),
      Clavier(owner.Handle()),
      FVideoForm(owner.Handle(), program),
      program_(program),
      keptTakeoffs_(keptTakeoffs),
      views_(workingView_),
      longWorks_(ShownLongWork(workingView_, door_.Parts().runningWork)),
      takeoff_(keptTakeoffs)
{
    LayOutDocks();
    tbTopo.Show(false);
    Jauge.Show(false);
    BuildPageSetupPanel();
    // Stays hidden until ddXRef shows it; each showing runs ddXRefDropDown first, through OnShow.
    panRef.Show(false);
    ddXRef.AddControl(panRef);
    ddXRef.OnShow = [this] { panRef.ddXRefDropDown(); };
    BuildActions();
    // The video window closed by its user leaves "Capture Vidéo" unchecked.
    FVideoForm.OnClosed = [this] { FindAction(u"divCaptureVideo").SetChecked(false); };
    BuildToolBars();
    BuildStatusBar();
    BuildCoordinateSystemParts();
    BuildTakeoffBar();

    program_.layerTreeEnabled = 0;
    program_.touchKeyboardOn = false;
    // Made before any view, since HostInMainForm hands each view-side link, this list included, as
    // a bare pointer.
    listeners_ = std::make_unique<ListenerList>();
    listeners_->OnHeardChanged = &FollowListenedEvents;
    BuildCommands();
    door_.Parts().references = references_.get();
    // Comes before the layer panel, which receives it as a bare pointer.
    tableServices_ = std::make_unique<WorkspaceTableServices>(
        program_, workingView_, [this](const std::u16string& layerItem) { return AskExportSystem(layerItem); },
        longWorks_);
    layerManager_ = std::make_unique<TTFLayer>(*this, program_, workingView_, tableServices_.get());
    door_.Parts().layerPanel = layerManager_.get();
    layerManager_->OnFollowPendingChanged = &FollowListenedEvents;
    RegisterDrawingHooks(program_);
    view_hooks::SetEntityAnnouncer(program_, &HandleProgramAddedEntity);
    // This callback and the next capture the workspace, so the destructor empties both before
    // anything they use is gone.
    program_.openSnapMenu = [this] { asSnap.Popup(platform::GetPointerPosition(), Handle()); };
    program_.showDrawingName = [this] { ShowDrawingName(); };
    SetUpFileDialogs();
    LoadEngine();
    program_.questions = this;
    door_.Parts().views = &views_;
    door_.Parts().keptTakeoffs = &keptTakeoffs_;
}

// Hands out addresses of the workspace's own members, so a view built with them must go before the
// workspace does; the destructor resets view_ early for that reason.
ViewSurroundings TFormG::NewViewSurroundings()
{
    return {&views_, &commandPane_, &propertyPane_, &keptTakeoffs_, &RegisterEventHandlers, longWorks_};
}

// Docks start with no thickness and grow only when ArrangeDock fits them to the bars they hold.
void TFormG::LayOutDocks()
{
    // The docks keep to their edges in this order from the outside in: dTopTop above dTop.
    dTopTop.SetBounds(0, 0, 10, 0);
    // One unit lower than dTopTop, which settles which of the two top docks is the outer one.
    dTop.SetBounds(0, 1, 10, 0);
    dTopTop.SetAlign(Align::Top);
    dTop.SetAlign(Align::Top);
    dBottom.SetAlign(Align::Bottom);
    dLeft.SetBounds(0, 0, 0, 10);
    dLeft.SetAlign(Align::Left);
    dRight.SetBounds(0, 0, 0, 10);
    dRight.SetAlign(Align::Right);
    PanProp.SetBounds(0, 0, 250, 300);
    PanCmd.SetBounds(0, 0, 300, 100);
    PanDessin.OnResize = [this] { PanDessinResize(); };
    // Only the horizontal docks react to a resize, because only their bars are wrapped into rows
    // by width. The pointer is captured by value, as the loop variable is gone when the handler
    // runs.
    for (platform::forms::Panel* dock : {&dTopTop, &dTop, &dBottom})
        dock->OnResize = [this, dock] { ArrangeDock(*dock); };
    for (platform::forms::Panel* dock : {&dTopTop, &dTop, &dBottom, &dLeft, &dRight})
        dock->OnContextMenu = [this, dock](platform::Point screen) { ShowToolBarsMenu(*dock, screen); };
}

// The program's own commands, the conversion command with its bar among them, run in the current view.
void TFormG::BuildCommands()
{
    commands_ = std::make_unique<cLCmd>();
    commands_->Build(&HandleArgument::Redeem);
    commands_->Insert(std::make_unique<ccConvert>(
        program_command_id::SysConvert, u"SYSCONVERT",
        ConversionBar{cbSource, cbDest, GoConvert, [this] { DockToolBar(tbConvert); },
                      [this] {
                          RestoreToolBars();
                          // Brought home with the conversion bar, the take-off bar comes back when that one goes.
                          DockTakeoffBar();
                      },
                      [this](const GeoConversion::CConversion& through) { ConvertCurrentDrawing(through); }}));
    // Given the holder rather than a view: none exists yet, and the commands find it once
    // HostInMainForm has filled workingView_.
    commands_->SetView(&workingView_);
    door_.Parts().commands = commands_.get();
}

void TFormG::SetUpFileDialogs()
{
    OpenDessin.owner = Handle();
    OpenDessin.title = u"Ouverture d'un fichier Dessin";
    OpenDessin.filter = u"Fichiers DWG (*.DWG)|*.DWG|Fichiers d'echange (*.DXF)|*.DXF|Dessin KXD (*.KXD)|*.KXD|"
                        u"Dessin texte KXT (*.KXT)|*.KXT|Dessins  DXF, DWG,  KXD, KXT|*.DWG;*.DXF;*.KXD;*.KXT";
    // Filter entries count from 1, so 5 is the last one, which accepts all four extensions
    // together.
    OpenDessin.filterIndex = 5;
    SaveDessin.owner = Handle();
    SaveDessin.title = u"Enregistrement du dessin";
    // The order of these entries is tied to SaveDrawingAs, whose extension table is indexed by
    // filterIndex - 1: entry 3 gives index 2, "kxd". An entry added or moved here must be added or
    // moved there too.
    SaveDessin.filter = u"Dessin AUTOCAD (*.DWG)|*.DWG|Fichier d'Echange (*.DXF)|*.DXF|Fichier Korrin (*.kxd)|*.kxd|"
                        u"Fichier Korrin texte (*.kxt)|*.kxt";
    SaveDessin.defaultExtension = u"kxd";
    SaveDessin.filterIndex = 3; // the program's own format
}

// The engine, and the settings the program gives it before any drawing is opened.
void TFormG::LoadEngine()
{
    if (!EngineApi::Load())
        ShowInfoMessage(u"Impossible de charger KADRIX.DLL", u"");
    using namespace workspace_form_detail;
    // The file name is appended directly, so GetProgramFolder has to end with a separator.
    SetEngineText(kxPropGlobalHatchPatternFile, GetProgramFolder() + u"hatches.pat");
    SetEngineText(kxPropGlobalLinetypeFile, GetProgramFolder() + u"topo.lin");
    EngineApi::kxPropPutBool(nullptr, kxPropGlobalPixelEntities, 1);
    EngineApi::kxPropPutBool(nullptr, kxPropGlobalAddLoadedToRecent, 1);
    EngineApi::kxPropPutBool(nullptr, kxPropGlobalPanFilling, 1);
    EngineApi::kxPropPutBool(nullptr, kxPropGlobalPanHatch, 1);
    EngineApi::kxPropPutBool(nullptr, kxPropGlobalPanPolylineWidth, 1);
}

// Must run after the constructor, which loads the library that kxInitialize starts, and before
// HostInMainForm creates engine windows.
void TFormG::FormCreate()
{
    // An empty setting is skipped, so nothing is created for a folder that has no path.
    for (const std::u16string* folder : {&program_.modelesFolder, &program_.tempFolder})
        if (!folder->empty() && !platform::FolderExists(*folder))
            platform::CreateFolder(*folder);
    program_.layerTreeEnabled = 0;
    EngineApi::kxInitialize();
    const std::u16string language = GetProgramFolder() + u"Languages/french.lng";
    if (!platform::FileExists(language))
        ShowInfoMessage(language + u" inconnu", u"");
    EngineApi::kxStrFileLoad(language.c_str());
}

// The order matters throughout: pointers that others hold are cleared first, then the objects
// behind them go while the engine still runs, then its windows, and the library last.
TFormG::~TFormG()
{
    program_.questions = nullptr;
    // Quiet while the workspace goes, then as they were: the engine's next user finds them so.
    const bool eventsWereOn = EngineEventsOn();
    SwitchEngineEvents(false);
    // The take-off and its window give up their rows' marks while the drawing is still there.
    takeoff_.takeoff.reset();
    // The command list itself lives on until the engine is unloaded; only the callbacks' way to it
    // is closed here.
    door_.Parts().commands = nullptr;
    program_.openSnapMenu = nullptr;
    program_.showDrawingName = nullptr;
    listeners_->ClearListeners();
    // Emptied before the view is destroyed, so parts that ask for the current view during its
    // destruction find none instead of one half gone.
    workingView_.Set(nullptr);
    view_.reset();
    door_.Parts().views = nullptr;
    door_.Parts().keptTakeoffs = nullptr;
    // Cleared before the object is destroyed, so no callback can follow the pointer to it.
    door_.Parts().references = nullptr;
    references_.reset();
    // The windows the engine made in the panels run engine code until they go: they go before the
    // engine library does.
    for (platform::forms::Panel* host : {&PanDessin, &PanCmd, &PanProp})
        for (platform::Window* child : platform::GetChildren(host->Handle()))
            if (!platform::forms::Control::FromHandle(child))
                platform::DestroyWindow(child);
    // Restored only after the leftover engine windows are destroyed, so their going raises no
    // events.
    SwitchEngineEvents(eventsWereOn);
    EngineApi::kxUninitialize(0);
    EngineApi::Unload();
    // Held until now because the view was given a bare pointer to this list.
    listeners_.reset();
    commands_.reset();
    // No callback comes once the engine is gone: the layer panel leaves the door with the rest.
    door_.Parts().layerPanel = nullptr;
}

// Runs once the engine is started. It moves the panels over, creates the engine's panes, then the
// view, and finally links the three engine windows together.
void TFormG::HostInMainForm(platform::forms::Form& target, bool left)
{
    // dTopTop moves first: docks of one edge that stand at one place keep the order they came in, and
    // dTopTop stays above dTop once both hold bars.
    for (platform::forms::Panel* dock : {&dTopTop, &dTop, &dRight, &dLeft})
        dock->SetParent(target);
    // Remembers the side; the property panel and its splitter are both put on that edge, hidden
    // for now.
    PropPanelLeft = left ? 1 : 0;
    PanProp.SetParent(target);
    PanProp.Show(false);
    PanProp.SetAlign(left ? Align::Left : Align::Right);
    Split.SetParent(target);
    Split.Show(false);
    Split.SetAlign(left ? Align::Left : Align::Right);

    // From the bottom edge up: the status bar, the command pane, the splitter above it.
    SplitBas.SetParent(target);
    // The large tops serve only to rank the bottom-aligned parts: 30000 for the status bar lies
    // below 20000 for the command pane, so the status bar ends nearest the edge.
    PanCmd.SetBounds(0, 20000, PanCmd.Width(), 100);
    PanCmd.SetParent(target);
    PanCmd.SetAlign(Align::Bottom);
    // Alignment is switched off so that the new top holds until the bar is in its new parent, then
    // switched on again.
    stBar.SetAlign(Align::None);
    stBar.SetTop(30000);
    stBar.SetParent(target);
    stBar.SetAlign(Align::Bottom);
    PanDessin.SetParent(target);
    PanDessin.Show(true);
    // Takes whatever space the docks and panes leave.
    PanDessin.SetAlign(Align::Client);

    // Leaves the top 20 units of the panel free: a panel 100 high holds a window 80 high.
    commandPane_.CreateCommandWindow(PanCmd.Handle(), 0, 20, PanCmd.Width(), PanCmd.Height() - 20);
    propertyPane_.CreatePropertyWindow(PanProp.Handle(), 0, 20, PanProp.Width(), PanProp.Height() - 30);

    view_ = std::make_unique<ccOrv>(program_, &target, NewViewSurroundings());
    // From here on, every part built with workingView_ has a view to work on.
    workingView_.Set(view_.get());
    view_->ownerForm = &target;
    view_->progressBar = &Jauge;
    view_->statusBar = &stBar;
    // The dock DockToolBar uses for the bars that commands bring in.
    view_->dockPanel = &dTop;
    view_->propertyPanel = &PanProp;
    view_->commandPanel = &PanCmd;
    view_->listeners = listeners_.get();
    FollowListenedEvents();
    target.SetCaption(u"   Sans Nom  ");
    // The 100 by 100 size is provisional; PanDessinResize, at the end, fits the window to its
    // panel.
    view_->CreateDrawingWindow(PanDessin.Handle(), 0, 0, 100, 100, 0);
    EngineApi::kxWndSetPropwin(view_->GetWindow(), propertyPane_.handle);
    EngineApi::kxWndSetCmdwin(view_->GetWindow(), commandPane_.handle);
    propertyPane_.Update(1);
    PanDessinResize();
}

// Fits all three engine windows, not just the drawing's, to their panels, then gives the keyboard
// focus back to the drawing window.
void TFormG::PanDessinResize()
{
    // The panel can be resized while it is being moved into the main form, before there is a view.
    if (!view_)
        return;
    EngineApi::kxWndResize(view_->GetWindow(), 0, 0, PanDessin.Width(), PanDessin.Height());
    commandPane_.ResizeCommandWindow(0, 20, PanCmd.Width(), PanCmd.Height() - 20);
    propertyPane_.ResizePropertyWindow(0, 20, PanProp.Width(), PanProp.Height() - 50);
    propertyPane_.Update(1);
    EngineApi::kxWndSetFocus(view_->GetWindow());
    Repaint();
}

// Answers dTop for 1 and for any number outside 0 to 4, so the result is never null and
// DockToolBarAt can dereference it.
platform::forms::Panel* TFormG::DockPanelByIndex(int index)
{
    switch (index) {
    case 0:
        return &dTopTop;
    case 2:
        return &dLeft;
    case 3:
        return &dBottom;
    case 4:
        return &dRight;
    default:
        return &dTop;
    }
}

// Slot 0 is deliberately null, and other numbers outside 1 to 8 give null too, which
// DockToolBarInPanel ignores. Index 6, for example, is tbFichier. The bound 8 has to follow the
// array's length.
platform::forms::ToolBar* TFormG::ToolBarByIndex(int index)
{
    platform::forms::ToolBar* bars[] = {nullptr,   &tbZoom,    &tbSnap,  &tbDessin, &tbModif,
                                        &tbMesure, &tbFichier, &tbLayer, &tbTopo};
    return index >= 1 && index <= 8 ? bars[index] : nullptr;
}

void TFormG::DockToolBarAt(int dockIndex, int toolBarIndex)
{
    DockToolBarInPanel(ToolBarByIndex(toolBarIndex), *DockPanelByIndex(dockIndex));
}

// Appends the bar after the visible ones: with bars ending at 120 and 200 it is placed at 200, and
// ArrangeDock then moves it to a new row if it does not fit. A bar already in this dock is left
// where it is. The bar's visibility is not changed.
void TFormG::DockToolBarInPanel(platform::forms::ToolBar* toolBar, platform::forms::Panel& dock)
{
    if (!toolBar)
        return;
    int right = 0;
    for (platform::forms::Control* c : dock.Controls()) {
        if (c == toolBar)
            return;
        if (c->Visible())
            right = std::max(right, c->Left() + c->Width());
    }
    toolBar->SetParent(dock);
    toolBar->SetAlign(Align::None);
    // Set before the bounds are, since they reuse the bar's own width and height.
    toolBar->SetVertical(dock.GetAlign() == Align::Left || dock.GetAlign() == Align::Right);
    toolBar->SetBounds(right, 1, toolBar->Width(), toolBar->Height());
    ArrangeDock(dock);
}

// Places visible children left to right in the order the dock lists them. In a dock 500 wide, bars
// of 200, 200 and 150, all 30 high, give a first row at y 1; the third would reach 550, so it
// starts a second row at y 31. Side docks skip the rows and are only fitted to their children.
void TFormG::ArrangeDock(platform::forms::Panel& dock)
{
    if (dock.GetAlign() == Align::Top || dock.GetAlign() == Align::Bottom) {
        const int width = dock.ClientWidth();
        int x = 0, y = 1, rowHeight = 0;
        for (platform::forms::Control* c : dock.Controls()) {
            if (!c->Visible())
                continue;
            // Wrapping comes before the width and height are read, because it can change both.
            if (auto* bar = dynamic_cast<platform::forms::ToolBar*>(c))
                bar->WrapTo(width);
            // The test on x keeps a bar wider than the dock from leaving an empty row before it.
            if (x > 0 && x + c->Width() > width) {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            c->SetBounds(x, y, c->Width(), c->Height());
            x += c->Width();
            rowHeight = std::max(rowHeight, c->Height());
        }
    }
    dock.FitToChildren();
}

// Each entry keeps the parent and state the bar had when the menu was built, and its click acts on
// those.
void TFormG::ShowToolBarsMenu(platform::forms::Panel& dock, platform::Point screen)
{
    const std::pair<platform::forms::ToolBar*, const char16_t*> bars[] = {
        {&tbFichier, u"Fichier"}, {&tbDessin, u"Dessin"},    {&tbModif, u"Modifications"}, {&tbMesure, u"Mesures"},
        {&tbZoom, u"Zoom"},       {&tbSnap, u"Accrochages"}, {&tbLayer, u"Layers"},
    };
    platform::forms::PopupMenu menu;
    for (const auto& entry : bars) {
        platform::forms::ToolBar* bar = entry.first;
        auto* home = bar->Parent();
        // A bar parented to the workspace is waiting out of sight, so it counts as undocked, as
        // does a hidden one.
        const bool docked = home && home != this && bar->Visible();
        menu.Add({.caption = entry.second,
                  .onClick =
                      [this, bar, home, docked, &dock] {
                          // Shown first, because ArrangeDock passes over hidden bars and would
                          // give it no place.
                          if (!docked) {
                              bar->Show(true);
                              DockToolBarInPanel(bar, dock);
                          } else if (auto* from = dynamic_cast<platform::forms::Panel*>(home)) {
                              // Moved out before the old dock is arranged, so that the remaining
                              // bars close the gap.
                              bar->SetParent(*this);
                              ArrangeDock(*from);
                          }
                      },
                  .checked = docked});
    }
    menu.Popup(screen, Handle());
}

// Sends every lent bar home first, so a command's bar never shares the dock with one left by an
// earlier command. Without a view, only that first part happens.
int TFormG::DockToolBar(platform::forms::ToolBar& toolBar)
{
    RestoreToolBars();
    if (view_ && view_->dockPanel)
        DockToolBarInPanel(&toolBar, *view_->dockPanel);
    return 0;
}

// Empties the docks of bars lent to commands, and can be called when nothing is lent: bars already
// at home are skipped.
int TFormG::RestoreToolBars()
{
    if (view_ && view_->privateToolBar) {
        // The controls on the private bar belong to the workspace and are only lent, so they are
        // taken back before the bar is destroyed.
        for (platform::forms::Control* lent : view_->privateToolBar->Controls())
            lent->SetParent(*this);
        // Read before the reset, after which the bar can no longer tell which dock needs
        // arranging.
        platform::forms::Control* dock = view_->privateToolBar->Parent();
        view_->privateToolBar.reset();
        if (auto* panel = dynamic_cast<platform::forms::Panel*>(dock))
            ArrangeDock(*panel);
    }
    for (platform::forms::ToolBar* bar : {&tbConvert, &tbHelmert, &tbMetre}) {
        platform::forms::Control* dock = bar->Parent();
        if (dock == this)
            continue;
        bar->SetParent(*this);
        if (auto* panel = dynamic_cast<platform::forms::Panel*>(dock))
            ArrangeDock(*panel);
    }
    return 1;
}

// Looks in actionList2_ first, so a name present in both lists gives that one's action. The name
// must exist in one of them, since the result is dereferenced without a test; the conversion,
// take-off and file bar lists are not searched.
platform::forms::Action& TFormG::FindAction(std::u16string_view name)
{
    platform::forms::Action* action = actionList2_.Find(name);
    if (!action)
        action = actionSnap_.Find(name);
    return *action;
}
