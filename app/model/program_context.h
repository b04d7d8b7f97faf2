#pragma once
// What the running program holds while it runs: the workspace's questions and video window, the
// user's folders and the hooks the parts above register for the parts below. The main form owns it;
// what the workspace builds is handed it, and the engine's callbacks, which carry no pointer of ours,
// find it at the door the workspace keeps for them. Tests make the context they need.
#include "app/model/decimal_text.h"
#include "app/model/workspace_questions.h"
#include "engine/api/Kadrix.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VideoWindow;

struct ProgramContext {
    // The workspace's questions to the user; none while there is no workspace.
    WorkspaceQuestions* questions = nullptr;
    // What the workspace registers for the views below it: how an entity the program added itself is
    // announced, what a drawing leaves behind when it goes and what must show a new drawing (each
    // callback once, in the order registered), the snap menu Control with the context button opens
    // over a drawing window, and the title that follows the drawing's name.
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

    // Whether the layer manager's tree follows the drawing's changes.
    int layerTreeEnabled = 1;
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
};
