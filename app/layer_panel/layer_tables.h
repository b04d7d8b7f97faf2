#pragma once
// The attribute-table windows of a drawing's GIS layers (origin codes 1002 to 1005): the layer
// manager owns one window per such layer, made hidden when the layer tree is built, shown and hidden
// from the tree's menu, and destroyed with the drawing it belongs to (a new drawing, a drawing read
// from a file, the view closing). A layer names its window by a number kept in its fifth user integer
// (kxPropRecordUserInt1 + 4), which holds for this run only; a number that names no live window of
// that layer is none.
#include "app/commands/program_command.h"
#include "app/tables/table_window.h"

#include <map>
#include <memory>
#include <vector>

using TableWindows = std::vector<std::unique_ptr<TFSig>>;

bool IsGisLayerSource(int originCode);

class LayerTableWindows {
public:
    // The windows work in the view the user works in with the services given (none: see TFSig).
    LayerTableWindows(CommandView& view, TableWindowServices* services) : view_(view), services_(services) {}
    LayerTableWindows(const LayerTableWindows&) = delete;
    LayerTableWindows& operator=(const LayerTableWindows&) = delete;

    // The layer's window; a GIS layer without one gets one, hidden, on the layer's own table model.
    // None for any other layer.
    TFSig* Ensure(KxHandle drawing, KxHandle layer);
    // The layer's window when it has one, and whether it is shown.
    TFSig* WindowOf(KxHandle layer) const { return list_.OfLayer(layer); }
    bool IsShown(KxHandle layer) const;
    // Hides the layer's window when it is shown in front; brings it to the front when another window
    // stands over it; otherwise shows it with its table read again from the drawing, so that it never
    // lists objects erased while it was hidden. Nothing without a window.
    // The layer manager and the KML window share it.
    void Toggle(KxHandle layer);
    // Takes a window made elsewhere (an import) as the drawing's; its close box hides it.
    TFSig* Adopt(std::unique_ptr<TFSig> window, KxHandle drawing);
    // Destroys every window of the drawing.
    void DestroyOf(KxHandle drawing);
    // After the drawing changed (an undo or a redo): each layer still there names its window again;
    // a shown window hides when its layer loses its table, and shows again, read anew, when the layer
    // has it back; a shown table that no longer lists its layer's objects is read again.
    void FollowDrawing(KxHandle drawing);

    // What the table windows work in: the current view, the list they open in and the services.
    CommandView& View() { return view_; }
    TableWindowList& List() { return list_; }
    const TableWindowList& List() const { return list_; }
    TableWindowServices* Services() const { return services_; }
    TableWindows& Windows() { return windows_; }
    const TableWindows& Windows() const { return windows_; }

private:
    CommandView& view_;
    TableWindowServices* services_;
    // The windows leave their list as they go.
    TableWindowList list_;
    TableWindows windows_;
    // The windows dropped elsewhere (an import's earlier table) are seen no more.
    void ForgetDroppedWindows();

    // Whether each window's layer had a table when last seen, and whether FollowDrawing hid the
    // window when the layer lost it.
    struct Seen {
        bool hadTable = false;
        bool hiddenWithTable = false;
    };
    std::map<const TFSig*, Seen> seen_;
};

void HideLayerTableWindow(TFSig& window);
