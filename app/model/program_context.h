#pragma once
// What the running program holds while it runs: the drawing's workspace, the windows
// and lists it keeps one of, the user's folders and the hooks the parts above register for the parts
// below. The main form owns it; what the workspace builds is handed it, and the engine's callbacks,
// which carry no pointer of ours, find it at the door the workspace keeps for them. Tests make the
// context they need.
#include "app/model/decimal_text.h"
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
class KeptTakeoff;

struct ProgramContext {
    // The workspace.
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

    // The layer manager's panel, and whether its tree follows the drawing's changes.
    TTFLayer* layerPanel = nullptr;
    int layerTreeEnabled = 1;
    cXRef* references = nullptr;
    cLCmd* commands = nullptr;
    // The workspace's video window while it exists, which a picture shows and hides when handed it.
    VideoWindow* video = nullptr;
    bool touchKeyboardOn = false;
    // The user's folders.
    std::u16string generalFolder;
    std::u16string modelesFolder;
    std::u16string tempFolder;
    // The shared cloud folder: empty until loaded from the settings or chosen.
    std::u16string cloudFolder;
    // Where the inventory report finds its template and logo: the program's folder, ending with a
    // separator.
    std::u16string inventoryTemplateFolder;
    // The help document's full name.
    std::u16string helpFile;
    // The decimal separator the program shows numbers with and reads typed numbers with.
    char16_t decimalSeparator = LocaleDecimalSeparator();

    // The take-offs kept for the current drawing, dropped before its content is replaced.
    std::vector<KeptTakeoff*> keptTakeoffs;
};
