/*
 * Owns the table windows of GIS layers and keeps them in line with the drawing. Ensure makes a
 * missing window and passes it to Adopt, which also takes imported ones, stores it in windows_ and
 * notes in seen_ whether its layer has a table. Toggle shows or hides a window on request, while
 * FollowDrawing decides by comparing the drawing with that note.
 */
#include "app/layer_panel/layer_tables.h"

#include "app/model/drawing_records.h"
#include "app/model/table_cursor.h"

#include "platform/ui/input.h"
#include "platform/ui/window.h"

#include <algorithm>

bool IsGisLayerSource(int originCode)
{
    // Both ends belong to the range: 1002 and 1005 pass, 1001 and 1006 do not.
    return originCode >= kSourceMifMid && originCode <= kSourceOwnTable;
}

TFSig* LayerTableWindows::Ensure(KxHandle drawing, KxHandle layer)
{
    if (TFSig* window = WindowOf(layer))
        return window;
    const int origin = GetLayerSource(cTable::AttachLayer(layer));
    if (!layer || !IsGisLayerSource(origin))
        return nullptr;
    auto window = std::make_unique<TFSig>(view_, list_, services_);
    window->AttachToLayer(layer);
    window->OriginCode = origin;
    window->Model = std::make_unique<cSIG>();
    // The model points back at its window by plain address. That address stays good through Adopt,
    // which moves the owning pointer and not the window.
    window->Model->Owner = window.get();
    window->Model->Drawing = drawing;
    return Adopt(std::move(window), drawing);
}

TFSig* LayerTableWindows::Adopt(std::unique_ptr<TFSig> window, KxHandle drawing)
{
    // Taken before the move into windows_, which leaves the parameter empty.
    TFSig* adopted = window.get();
    adopted->Drawing = drawing;
    seen_[adopted] = {.hadTable = IsGisLayerSource(GetLayerSource(cTable::AttachLayer(adopted->Layer)))};
    // The window belongs to its layer until the drawing goes: closing it only hides it.
    adopted->Form.OnClose = [adopted] {
        HideLayerTableWindow(*adopted);
        return false;
    };
    windows_.push_back(std::move(window));
    return adopted;
}

void LayerTableWindows::DestroyOf(KxHandle drawing)
{
    std::erase_if(windows_, [drawing](const std::unique_ptr<TFSig>& window) { return window->Drawing == drawing; });
    ForgetDroppedWindows();
}

void LayerTableWindows::ForgetDroppedWindows()
{
    // The keys are compared as addresses and not dereferenced, since the windows behind them may
    // already be destroyed.
    std::erase_if(seen_, [this](const auto& entry) {
        return std::none_of(windows_.begin(), windows_.end(),
                            [&entry](const auto& w) { return w.get() == entry.first; });
    });
}

void LayerTableWindows::FollowDrawing(KxHandle drawing)
{
    ForgetDroppedWindows();
    const std::vector<KxHandle> layers = DrawingLayers(drawing);
    for (const std::unique_ptr<TFSig>& window : windows_) {
        // A deleted layer's handle is not read.
        if (window->Drawing != drawing || std::find(layers.begin(), layers.end(), window->Layer) == layers.end())
            continue;
        // After an undo or a redo the layer may carry another window number, so that the lookup
        // misses this window; attaching again restores the link.
        if (WindowOf(window->Layer) != window.get())
            window->AttachToLayer(window->Layer);
        Seen& seen = seen_[window.get()];
        const bool hasTable = IsGisLayerSource(GetLayerSource(cTable::AttachLayer(window->Layer)));
        // The mark is set just for a window that was on screen when its layer lost the table.
        // Shown, then table undone: hidden and marked. Table redone: shown again and the mark
        // cleared. A window the user had already closed gets no mark and stays hidden when the
        // table returns.
        if (seen.hadTable && !hasTable && window->Form.Visible()) {
            HideLayerTableWindow(*window);
            seen.hiddenWithTable = true;
        } else if (hasTable && seen.hiddenWithTable) {
            seen.hiddenWithTable = false;
            window->ShowTable();
        } else if (window->Form.Visible() && !window->ListsLayerAsItIs()) {
            window->ShowTable();
        }
        // Stored last, because the tests above need the state left by the previous call.
        seen.hadTable = hasTable;
    }
}

bool LayerTableWindows::IsShown(KxHandle layer) const
{
    const TFSig* window = WindowOf(layer);
    return window && window->Form.Visible();
}

void HideLayerTableWindow(TFSig& window)
{
    window.Form.Show(false);
    window.Hide();
}

void LayerTableWindows::Toggle(KxHandle layer)
{
    TFSig* window = WindowOf(layer);
    if (!window)
        return;
    // A table shown behind another window comes to the front; one in front goes.
    if (window->Form.Visible() && platform::IsCoveredByAnother(window->Form.Handle()))
        platform::ActivateWindow(window->Form.Handle());
    else if (window->Form.Visible())
        HideLayerTableWindow(*window);
    else
        window->ShowTable();
}
