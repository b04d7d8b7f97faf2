#pragma once
// Open drawings: a view is one engine drawing, the engine drawing window that shows it and the
// program's objects that work on it. Every view joins the list of open views, by which engine events
// find the view they concern; the program's current view is the one the workspace's actions work on.
#include "app/desktop/long_work.h"
#include "app/gis/coordinate_converter.h"
#include "app/model/highlight_painter.h"
#include "app/view/listeners.h"

#include "engine/api/Kadrix.h"
#include "platform/forms/control.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tool_bar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ProgramContext;
struct EnginePane;
class KeptTakeoffs;
struct RunningBulkWork;
class ccOrv;
class cLV;

// What the workspace gives each view it makes: the list of open views the view joins while it
// exists, the engine panes its drawing window attaches to (none for none), the take-offs dropped
// before its drawing's content is replaced, what registers the engine's event handlers for it and how
// its long work shows.
struct ViewSurroundings {
    cLV* views = nullptr;
    const EnginePane* commandPane = nullptr;
    const EnginePane* propertyPane = nullptr;
    KeptTakeoffs* keptTakeoffs = nullptr;
    std::function<void()> registerEventHandlers;
    LongWorkStarter longWorks;
};

class ccOrv {
public:
    // A view of that program: it joins the workspace's list of views and registers its event
    // handlers.
    ccOrv(ProgramContext& program, platform::forms::Form* ownerForm, ViewSurroundings surroundings);
    ~ccOrv();
    ccOrv(const ccOrv&) = delete;
    ccOrv& operator=(const ccOrv&) = delete;

    // Creates the engine drawing window inside the host and starts an empty drawing in it; true when
    // the view has an engine drawing.
    bool CreateDrawingWindow(platform::Window* host, int x, int y, int width, int height, int style);

    // The program the view belongs to.
    ProgramContext& ViewProgram() const { return program_; }
    KxHandle GetDrawing() const { return drawing_; }
    KxHandle GetWindow() const { return window_; }
    // The view record the drawing window shows.
    KxHandle GetView() const;
    KxHandle GetFirstBlock() const;
    bool IsModified() const;
    std::u16string GetDrawingName() const;
    // Drawing file name := name; an empty name is sent as one blank.
    void SetDrawingName(const std::u16string& name);

    int NewDrawing(const std::u16string& name);
    // The file operations by code; the last two have no operation yet, and they, like any other code,
    // do nothing and answer 0.
    enum FileOperation : int {
        kOpenFile = 1,
        kOpenRecent,
        kNewFile,
        kInsertFile,
        kPurge,
        kRegenerate,
        kClearExtendedData,
        kSortTables
    };
    int RunFileCommand(int code);
    // Forgets what belonged to the previous drawing: its table windows, highlights, the listeners
    // bound to this view's window and the external references.
    void ClearDrawingState();

    void Redraw();
    void Regen(KxHandle block);
    void ClearSelection();
    void ZoomAll();
    void ZoomToSelection();
    void Redisplay();
    // Moves every model-space entity from the converter's source system to its destination as long
    // work (its progress shown, Escape or "Annuler" cancelling it), then shows the whole drawing;
    // names the kinds of the entities left as they were. Cancelled or failing part way, it leaves
    // the drawing as it was and says so. Answers the number converted.
    int ConvertDrawing();
    // The same through another converter's systems.
    int ConvertDrawing(const GeoConversion::CConversion& through);
    // The same, its progress shown by the work the starter begins.
    int ConvertDrawing(const GeoConversion::CConversion& through, const LongWorkStarter& works);
    void SetFocus();
    void SetWindowName(const std::u16string& text);
    bool CanClose();

    int AddListener(int owner, int event, ListenerCallback callback, KxHandle target);
    int RemoveListener(int owner, int event, KxHandle target);
    std::vector<ListenerCallback> CollectListeners(int event, KxHandle target) const;

    // Parts of the workspace the view works with, given by the workspace (none until then).
    platform::forms::Form* ownerForm = nullptr;
    platform::forms::ProgressBar* progressBar = nullptr;
    platform::forms::StatusBar* statusBar = nullptr;
    platform::forms::Panel* dockPanel = nullptr;
    // A tool bar a program command built on the dock panel for its own use, holding controls lent
    // by the workspace; the workspace takes it apart when it brings its bars home.
    std::unique_ptr<platform::forms::ToolBar> privateToolBar;
    platform::forms::Panel* propertyPanel = nullptr;
    platform::forms::Panel* commandPanel = nullptr;
    // The workspace's listener list, through which parts of the program hear this view's events.
    ListenerList* listeners = nullptr;
    // The copy of the window handle that the program's commands pass to the engine.
    KxHandle activeWindow = nullptr;
    // Converts this drawing's coordinates between the systems the user chose; the status bar shows
    // the cursor converted when its display switch is on.
    GeoConversion::CConversion converter;
    // Highlights painted over the drawing window after the engine has drawn it; a new drawing
    // starts with none.
    cLPaint paint;

private:
    // The take-offs of the drawing go before its content is replaced.
    void DropKeptTakeoffs();

    ProgramContext& program_;
    ViewSurroundings surroundings_;
    KxHandle drawing_ = nullptr;
    KxHandle window_ = nullptr;
    platform::Window* host_ = nullptr;
};

// The view the user works in, whichever it is when asked; none while there is none.
class ViewInUse {
public:
    virtual ~ViewInUse() = default;
    virtual ccOrv* View() const = 0;
};

// The list of open views; it does not own them.
class cLV {
public:
    // The views of a workspace, whose view in use answers for a window or drawing none has.
    explicit cLV(const ViewInUse& current) : current_(current) {}

    void Add(ccOrv* view) { views_.push_back(view); }
    void Remove(ccOrv* view);
    // The view in use, which the engine's callbacks fall back on; none while there is none.
    ccOrv* Current() const;
    // The first view of that window or drawing; the view in use when none has it.
    ccOrv* FindByWindow(KxHandle window) const;
    ccOrv* FindByDrawing(KxHandle drawing) const;
    const std::vector<ccOrv*>& Views() const { return views_; }

private:
    const ViewInUse& current_;
    std::vector<ccOrv*> views_;
};

// The main window, owner of the windows the program opens over it: the form the view lives in; none
// without a view.
platform::Window* MainWindowHandle(const ccOrv* view);
// How the program shows its long work: a bulk work over the main window of the view in use the moment
// it begins, with its progress and "Annuler". The view in use outlives the parts it is handed to.
LongWorkStarter ShownLongWork(const ViewInUse& view, RunningBulkWork& running);
// Panel i of the view's status bar := text, shown at once; nothing without a view or its bar.
void SetStatusText(const ccOrv* view, int panel, const std::u16string& text);
// The cursor position as status panel 0 shows it: x and y with three decimals and the decimal
// separator, three blanks apart.
std::u16string CursorCoordinateText(char16_t separator, double x, double y);
// The same, converted to the destination system and named after it when the converter's display
// switch is on and the point converts: six decimals for WGS84 degrees, three for metres.
std::u16string CursorCoordinateText(char16_t separator, const GeoConversion::CConversion& converter, double x,
                                    double y);
