#pragma once
// What the running program holds while it runs: the current view and drawing's workspace, the windows
// and lists it keeps one of, the user's folders and the hooks the parts above register for the parts
// below. The main form owns it; what the workspace builds is handed it, and the engine's callbacks,
// which carry no pointer of ours, find it through the main form. Tests make the context they need.
#include "app/model/decimal_text.h"
#include "engine/api/Kadrix.h"
#include "platform/forms/control.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class ccOrv;
class cLV;
class TFormG;
class WorkspaceQuestions;
struct EnginePane;
class TTFLayer;
class cXRef;
class cLCmd;
class TFVideo;
class TFWImage;
class TFormMetre;
class cMetre;

class LongWork;
using LongWorkStarter = std::function<std::unique_ptr<LongWork>(const std::u16string& caption)>;

struct ProgramContext {
    // What the parts above the model and the desktop register for them, and the run's small state
    // of those low folders. A hook left empty does nothing.
    void (*refreshLayerTree)() = nullptr;
    void (*showVideoWindow)(bool show) = nullptr;
    LongWorkStarter longWorkStarter;
    // The numbers the user reads and types are written with it.
    char16_t decimalSeparator = LocaleDecimalSeparator();
    // The handles lent to commands under a ticket, and the last ticket given.
    std::map<int, KxHandle> lentHandles;
    int lastTicket = 0;

    // The current view and the workspace (the whole program's V and G of old).
    ccOrv* view = nullptr;
    TFormG* workspace = nullptr;
    // The workspace's questions to the user; none while there is no workspace.
    WorkspaceQuestions* questions = nullptr;
    // The open drawings' views, and the engine's command and property windows.
    cLV* views = nullptr;
    EnginePane* commandPane = nullptr;
    EnginePane* propertyPane = nullptr;

    // The layer manager's panel, and whether its tree follows the drawing's changes.
    TTFLayer* layerPanel = nullptr;
    int layerTreeEnabled = 1;
    cXRef* references = nullptr;
    cLCmd* commands = nullptr;
    TFVideo* video = nullptr;
    bool touchKeyboardOn = false;
    // The user's folders and the help file.
    std::u16string generalFolder;
    std::u16string modelesFolder;
    std::u16string tempFolder;
    std::u16string cloudFolder;
    std::u16string helpFileName;

    // The KML icon picker, the take-off window and the current take-off.
    TFWImage* iconPicker = nullptr;
    TFormMetre* takeoffWindow = nullptr;
    cMetre* currentTakeoff = nullptr;
};

// A form that owns a program context: the main form, or a test's stand-in for it.
class ProgramContextOwner {
public:
    virtual ProgramContext& Context() = 0;

protected:
    ~ProgramContextOwner() = default;
};

// The context of the main form; throws std::logic_error when there is no main form that owns one.
ProgramContext& Program();
// The same, or none when no main form owns a context (a closing program, a test without one).
ProgramContext* FindProgram();
