#pragma once
// The drawing workspace: a hidden container of ready-made parts (tool bars, dock panels, the
// command, drawing and property panels, the status bar, dialogs, pop-up menus and the two action
// lists) that the main form moves into itself. Building it loads the engine, its creation step
// starts the engine, and destroying it shuts the engine down.
#include "app/commands/command_list.h"
#include "app/desktop/colour_button.h"
#include "app/desktop/long_work.h"
#include "app/layer_panel/layer_manager.h"
#include "app/model/workspace_questions.h"
#include "app/references/external_references.h"
#include "app/references/reference_panel.h"
#include "app/view/engine_pane.h"
#include "app/view/kept_takeoffs.h"
#include "app/view/listeners.h"
#include "app/view/open_drawings.h"
#include "app/view/working_view.h"
#include "app/workspace/abscissa_ordinate_panel.h"
#include "app/workspace/program_door.h"
#include "app/workspace/touch_keyboard.h"
#include "app/workspace/video_window.h"

#include "platform/forms/action.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control.h"
#include "platform/forms/edit_field.h"
#include "platform/forms/input_dialog.h"
#include "platform/forms/label.h"
#include "platform/forms/menus.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/sticky_menu.h"
#include "platform/forms/tool_bar.h"
#include "platform/ui/file_dialog.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The tags of the object-snap mode actions, numbers of the program's own.
enum SnapModeTag : int {
    kSnapNodeTag = 1101,
    kSnapEndTag,
    kSnapMiddleTag,
    kSnapCentreTag,
    kSnapQuadrantTag,
    kSnapNearestTag,
    kSnapIntersectionTag,
    kSnapPerpendicularTag,
    kSnapTangentTag,
    kSnapInsertionTag,
};

namespace GeoConversion {
class CConversion;
}
class WorkspaceTableServices;

class TFormG : public platform::forms::Form, public WorkspaceQuestions {
public:
    using Handler = void (TFormG::*)(platform::forms::Action&);

    // The workspace registers the program at the engine's event door while it stands, beside the
    // parts of its own the engine's callbacks reach, and gives the program its current view. The
    // take-offs it keeps join the program's kept ones.
    TFormG(platform::forms::Form& owner, ProgramContext& program, KeptTakeoffs& keptTakeoffs);
    ~TFormG() override;
    // The creation step: folders, engine start, language file.
    void FormCreate();

    // Moves the working parts into the target form and creates the command window, the property
    // window and the first view with its drawing window.
    void HostInMainForm(platform::forms::Form& target, bool left);
    void PanDessinResize();

    platform::forms::Panel* DockPanelByIndex(int index);
    platform::forms::ToolBar* ToolBarByIndex(int index);
    void DockToolBarAt(int dockIndex, int toolBarIndex);
    void DockToolBarInPanel(platform::forms::ToolBar* toolBar, platform::forms::Panel& dock);
    // The bars of a top or bottom dock follow one another in rows as wide as the dock, a bar wider
    // than the dock going on in rows of its own; the dock then takes the height of its rows.
    void ArrangeDock(platform::forms::Panel& dock);
    // The workspace's tool bars, those on screen checked: the one chosen leaves its dock, or comes
    // into this one.
    void ShowToolBarsMenu(platform::forms::Panel& dock, platform::Point screen);
    int DockToolBar(platform::forms::ToolBar& toolBar);
    // Brings the conversion, Helmert and take-off bars back from the main window; answers 1.
    int RestoreToolBars();

    // Asks for a number; answers the dialog's last result (1 confirmed, 2 cancelled).
    int CheckNumericInput(const std::u16string& title, const std::u16string& content, int decimals, double& value,
                          double defaultValue) override;

    // Runs the attributes dialog with the panel as its input; answers 1 confirmed, 2 cancelled.
    int ShowInputPanel(platform::forms::Control& panel, const std::u16string& title, const std::u16string& content);
    // Asks for an abscissa and an ordinate together on panAbsOrd, showing the values given, until
    // both are numbers: 1 confirmed (both set), 2 cancelled (neither changed).
    int AskAbscissaOrdinate(const std::u16string& title, const std::u16string& content, double& abscissa,
                            double& ordinate) override;

    ListenerList& Listeners() { return *listeners_; }
    TTFLayer* LayerPanel() const { return layerManager_.get(); }
    cXRef* References() const { return references_.get(); }
    cLCmd* Commands() const { return commands_.get(); }
    const EnginePane& PropertyPane() const { return propertyPane_; }
    // Where the workspace's bulk work announces itself while it runs.
    RunningBulkWork& RunningWork() { return door_.Parts().runningWork; }
    // What a view the workspace makes is given: its list of views, its engine panes, the kept
    // take-offs and the engine's event handlers.
    ViewSurroundings NewViewSurroundings();
    // The view the user works in, as the workspace hands it to the parts it builds.
    WorkingView& Working() { return workingView_; }
    platform::forms::ActionList& ActionSnap() { return actionSnap_; }
    platform::forms::ActionList& ActionList2() { return actionList2_; }
    platform::forms::Action& FindAction(std::u16string_view name);
    // Runs the action of a shortcut key (the window that shows the parts has the keyboard).
    bool RunShortcut(std::uint32_t key, std::uint32_t modifiers);

    // Action handlers.
    void _ExecExecute(platform::forms::Action& sender);
    void _CustomExecute(platform::forms::Action& sender);
    void fOuvrirExecute(platform::forms::Action& sender);
    void fNewExecute(platform::forms::Action& sender);
    void fSauveExecute(platform::forms::Action& sender);
    void fSaveAsExecute(platform::forms::Action& sender);
    void fRecentExecute(platform::forms::Action& sender);
    void fAddDrwExecute(platform::forms::Action& sender);
    void FFermerExecute(platform::forms::Action& sender);
    void fImprimeExecute(platform::forms::Action& sender);
    // Attaches a drawing file as a block inserted at the origin, on a layer named after the file.
    void fFileBlocAddExecute(platform::forms::Action& sender);
    void dImageExecute(platform::forms::Action& sender);
    void dMiseEnPageExecute(platform::forms::Action& sender);
    // Shows the video window while the action is checked.
    void divCaptureVideoExecute(platform::forms::Action& sender);
    void WEBNomExecute(platform::forms::Action& sender);
    void WEBIPExecute(platform::forms::Action& sender);
    void WEBConnectExecute(platform::forms::Action& sender);
    void tbSnapClick(platform::forms::Action& sender);
    void SnapOkExecute(platform::forms::Action& sender);
    void _SnapExecExecute(platform::forms::Action& sender);
    void _snapExecute(platform::forms::Action& sender);
    // Opens the references panel under the pointer, refilled.
    void ddXRefClick(platform::forms::Action& sender);

    // The name of the file loaded, empty when none was.
    std::u16string OpenDrawing(const std::u16string& fileName);
    // Saves the current drawing under its name, asking for one first when it has none; false when
    // nothing was saved.
    bool SaveDrawing();
    // Asks for a name and saves; false when cancelled or not saved.
    bool SaveDrawingAs();
    // Saves under the name and makes it the drawing's; a failure is told with the engine's reason.
    bool SaveDrawingUnder(const std::u16string& name);
    // The main window's title: the drawing's name, "Sans Nom" before it has one.
    void ShowDrawingName();
    // Before a drawing replaces the current one: true when it may go (saved, or the user said so).
    bool ConfirmDiscard();
    // The open dialog of reference files: every format the engine reads, under the main window.
    platform::FileDialogRequest ReferenceFileRequest() const;
    // The request starting in the folder of the current drawing's file; for a drawing not read from
    // or saved to a file, in the folder last used for files of its type.
    platform::FileDialogRequest InDrawingFolder(platform::FileDialogRequest request) const;

    void SyncSnapActions(platform::forms::Action* except);
    void stBarPanelClick(int panel);
    void stBarPanelRightClick(int panel);
    void FillPaperFormats();
    // A paper format chosen: the page's width and height in the orientation chosen.
    void cbFormatPageChange();
    // A scale chosen: its denominator in the scale's edit.
    void cbEchelleChange();
    // The file tool bar's colour button: the engine's current-colour command, then the button shows
    // the drawing's current colour (a layer's colour when it is "ByLayer") and names it.
    void bColorClick();

    // The coordinate-system menu of status panel 0, on the current view's converter.
    void asSysCoordMenuShow();
    void cbSysSourceChange();
    void cbSysDestChange();
    void asSysCoordMenuItems0Click();
    void asSysCoordMenuItems2Click();
    void asSysCoordMenuItems3Click();
    // The coordinate system of a MIF export chosen in inpSysCoord, the layer's own one selected (its
    // item, offered when the list lacks it): its code (empty when not defined); none when cancelled.
    std::optional<std::u16string> AskExportSystem(const std::u16string& layerItem);

private:
    // First of the members, so that the engine's callbacks find the program while any part of the
    // workspace is built or goes.
    ProgramDoor door_;
    // The one way to the view the user works in, handed to the parts the workspace builds.
    WorkingView workingView_;
    // Before the panel that shows them.
    std::unique_ptr<cXRef> references_;

public:
    // The parts of the form.
    platform::forms::Panel dTop, dTopTop, dBottom, dRight, dLeft;
    platform::forms::ToolBar tbFichier, tbLayer, tbSnap, tbDessin, tbModif, tbZoom, tbMesure, tbTopo;
    platform::forms::Panel PanCmd, PanDessin, PanProp;
    platform::forms::Splitter Split, SplitBas;
    platform::forms::StatusBar stBar;
    platform::forms::ProgressBar Jauge;
    // The page-setup panel "Mise en Page": the paper format (each with its code), the page's width and
    // height in millimetres, its orientation, the scale (each with its denominator, 0 for a scale of
    // one's own) and the scale's denominator.
    platform::forms::Panel panMEP;
    platform::forms::Label lFormatPage, lPageLong, lPageHaut, lEchelle;
    platform::forms::ComboBox cbFormatPage;
    platform::forms::EditField aePageLong, aePageHaut;
    platform::forms::ComboBox rgOrient;
    platform::forms::ComboBox cbEchelle;
    platform::forms::EditField aeEchelle;
    ColourButton bColor;
    // The snap menu: the button group bgSnap of the snap modes, the switches of object snapping,
    // polar tracking and ortho as check boxes (both stay open while used), and an item that closes it.
    platform::forms::StickyMenu asSnap;
    platform::forms::ToolBar bgSnap, snapSwitches;
    // The source and destination systems of the coordinate-system menu asSysCoord.
    platform::forms::Panel panSysCoord;
    platform::forms::ComboBox cbSysSource, cbSysDest;
    platform::forms::StickyMenu asSysCoord;
    // The bars that program commands dock while they run; tbConvert holds the systems of SYSCONVERT.
    platform::forms::ToolBar tbConvert, tbHelmert, tbMetre;
    platform::forms::ComboBox cbSource, cbDest;
    // tbMetre's button: the take-off window on the current drawing's model space.
    void ShowTakeoffWindow();
    // The program's one take-off window while it exists, whichever take-off it was made on.
    TFormMetre*& ShownTakeoffWindow() { return takeoffWindow_; }
    // How the parts the workspace builds show their long work.
    const LongWorkStarter& LongWorks() const { return longWorks_; }
    // The file bar's first button: the view's highlights go, its command ends (escape), and the
    // layer manager and the view are shown afresh.
    void AdvToolBarButton1Click();
    // The take-off bar in the view's own dock, where it stays between commands.
    void DockTakeoffBar() { DockToolBarInPanel(&tbMetre, dTop); }
    // The "GO" button of tbConvert; the running command gives it its handler.
    platform::forms::Action* GoConvert = nullptr;
    platform::forms::InputDialog Inp;
    // Lets the exchange formats choose a coordinate system.
    platform::forms::ChoiceDialog inpSysCoord;
    platform::forms::InputDialog InputStandard{u"ATTRIBUTS", u"Edtion des Attributs", u"", nullptr};
    AbscissaOrdinatePanel panAbsOrd;
    // The external references of the current drawing, the drop-down ddXRef shows.
    TReferencePanel panRef;
    platform::forms::StickyMenu ddXRef;
    // The pop-up touch keyboard, switched from status panel 7.
    TouchKeyboard Clavier;
    // The video window of "Capture Vidéo".
    TFVideo FVideoForm;
    platform::FileDialogRequest OpenDessin, SaveDessin;

    int SavedSnapModes = 0;
    int SnapsSuspended = 0;
    int PropPanelLeft = 0;

private:
    void LayOutDocks();
    void BuildCommands();
    void SetUpFileDialogs();
    void LoadEngine();
    void BuildActions();
    void BuildToolBars();
    void BuildStatusBar();
    void BuildCoordinateSystemParts();
    // SYSCONVERT's conversion of the current view's drawing; nothing without a view.
    void ConvertCurrentDrawing(const GeoConversion::CConversion& through);
    void BuildTakeoffBar();
    void BuildPageSetupPanel();
    KxHandle ViewRecord() const;

    // The program the workspace belongs to: it outlives the workspace, whose main window may
    // already be gone when the workspace goes.
    ProgramContext& program_;
    KeptTakeoffs& keptTakeoffs_;
    cLV views_;
    std::unique_ptr<ccOrv> view_;
    EnginePane commandPane_;
    EnginePane propertyPane_;
    platform::forms::ActionList actionSnap_, actionList2_;
    platform::forms::ActionList convertActions_;
    std::unique_ptr<ListenerList> listeners_;
    std::unique_ptr<cLCmd> commands_;
    LongWorkStarter longWorks_;
    // What the attribute table windows ask of the workspace, handed to the layer panel's windows,
    // which go before it.
    std::unique_ptr<WorkspaceTableServices> tableServices_;
    std::unique_ptr<TTFLayer> layerManager_;
    platform::forms::ActionList takeoffActions_;
    // The file bar's first button, AdvToolBarButton1.
    platform::forms::ActionList fileBarActions_;
    // Before the take-offs whose windows it names.
    TFormMetre* takeoffWindow_ = nullptr;
    // The take-off that tbMetre's window shows, made anew for another drawing.
    KeptTakeoff takeoff_;
};
