#pragma once
// What the running program holds while it runs: the current view and drawing's workspace, the windows
// and lists it keeps one of, the user's folders and the hooks the parts above register for the parts
// below. The main form owns it; what the workspace builds is handed it, and the engine's callbacks,
// which carry no pointer of ours, find it at the door the workspace keeps for them. Tests make the
// context they need.
#include "engine/api/Kadrix.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ccOrv;
class cLV;
class TFormG;
class WorkspaceQuestions;
struct EnginePane;
class TTFLayer;
class cXRef;
class cLCmd;
class VideoWindow;
class TFWImage;
class TFormMetre;
class cMetre;
class BulkWork;
class KeptTakeoff;
class TFKML;
class TFSig;

class LongWork;
using LongWorkStarter = std::function<std::unique_ptr<LongWork>(const std::u16string& caption)>;

struct ProgramContext {
    // What the parts above the model and the desktop register for them, and the run's small state
    // of those low folders. A hook left empty does nothing.
    LongWorkStarter longWorkStarter;
    // The numbers the user reads and types are written with it; none chosen, the locale's.
    std::optional<char16_t> decimalSeparator;
    // The handles lent to commands under a ticket, and the last ticket given.
    std::map<int, KxHandle> lentHandles;
    int lastTicket = 0;

    // The current view and the workspace.
    ccOrv* view = nullptr;
    TFormG* workspace = nullptr;
    // The workspace's questions to the user; none while there is no workspace.
    WorkspaceQuestions* questions = nullptr;
    // The open drawings' views, and the engine's command and property windows.
    cLV* views = nullptr;
    EnginePane* commandPane = nullptr;
    EnginePane* propertyPane = nullptr;
    // What the workspace registers for the views below it: the engine's event handlers a view just
    // made registers, how an entity the program added itself is announced, what a drawing leaves
    // behind when it goes and what must show a new drawing (each callback once, in the order
    // registered), the snap menu Control with the context button opens over a drawing window, and the
    // title that follows the drawing's name.
    void (*registerEventHandlers)(ccOrv& view) = nullptr;
    void (*announceAddedEntity)(KxHandle drawing, KxHandle block, KxHandle entity) = nullptr;
    std::vector<void (*)(KxHandle drawing)> drawingForgetters;
    std::vector<void (*)()> drawingStarters;
    std::function<void()> openSnapMenu;
    std::function<void()> showDrawingName;
    // The items a drawing file being read or written announced, and the next count that moves the
    // gauges: a move every five-hundredth of them.
    struct FileItems {
        int total = 0;
        int stride = 1;
        int nextMove = 0;
    } fileItems;
    // The long work that runs, the innermost of those nested; none while the user is free.
    BulkWork* runningWork = nullptr;

    // The layer manager's panel, and whether its tree follows the drawing's changes.
    TTFLayer* layerPanel = nullptr;
    int layerTreeEnabled = 1;
    cXRef* references = nullptr;
    cLCmd* commands = nullptr;
    // The workspace's video window while it exists, which a picture shows and hides.
    VideoWindow* video = nullptr;
    bool touchKeyboardOn = false;
    // The user's folders and the help file.
    std::u16string generalFolder;
    std::u16string modelesFolder;
    std::u16string tempFolder;
    std::u16string cloudFolder;
    std::u16string helpFileName;
    // Where the inventory report finds its template and logo: the program's folder, ending with a
    // separator.
    std::u16string inventoryTemplateFolder;

    // The KML icon picker, the take-off window and the current take-off.
    TFWImage* iconPicker = nullptr;
    TFormMetre* takeoffWindow = nullptr;
    cMetre* currentTakeoff = nullptr;
    // The take-offs kept for the current drawing, dropped before its content is replaced.
    std::vector<KeptTakeoff*> keptTakeoffs;
    // The KML export settings window while it is shown.
    TFKML* kmlWindow = nullptr;
    // The attribute table windows by the number their layer keeps (numbers are never reused within
    // a run), and the one shown or activated last, which the drawing's selection follows.
    std::map<int, TFSig*> tableWindows;
    int lastTableWindowNumber = 0;
    TFSig* currentTableWindow = nullptr;
    // What the workspace installs for the table windows: switching the drawing's selection events to
    // them, the reports' folder and viewer, the MIF coordinate-system table and the question that
    // picks a system. None: the windows go without.
    void (*tableSelectionListening)(bool on) = nullptr;
    std::u16string (*tableReportFolder)() = nullptr;
    void (*tableReportViewer)(const std::u16string& file) = nullptr;
    std::u16string (*gisSystemTablePath)() = nullptr;
    std::optional<std::u16string> (*gisSystemQuestion)(const std::u16string& layerItem) = nullptr;
};

// The context registered at the engine's event door, which the workspace keeps and where these are
// defined.
ProgramContext& Program();
ProgramContext* FindProgram();
