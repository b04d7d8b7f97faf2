#include "app/layer_panel/layer_tables.h"

#include "app/model/drawing_records.h"
#include "app/model/table_cursor.h"

#include "platform/ui/input.h"
#include "platform/ui/window.h"

bool IsGisLayerSource(int originCode)
{
    return originCode >= kSourceMifMid && originCode <= kSourceOwnTable;
}

TFSig* LayerTableWindows::Ensure(KxHandle drawing, KxHandle layer)
{
    if (TFSig* window = LayerTableWindow(layer))
        return window;
    const int origin = GetLayerSource(cTable::AttachLayer(layer));
    if (!layer || !IsGisLayerSource(origin))
        return nullptr;
    auto window = std::make_unique<TFSig>(view_, services_);
    window->AttachToLayer(layer);
    window->OriginCode = origin;
    window->Model = std::make_unique<cSIG>();
    window->Model->Owner = window.get();
    window->Model->Drawing = drawing;
    return Adopt(std::move(window), drawing);
}

TFSig* LayerTableWindows::Adopt(std::unique_ptr<TFSig> window, KxHandle drawing)
{
    TFSig* adopted = window.get();
    adopted->Drawing = drawing;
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
}

bool IsLayerTableShown(KxHandle layer)
{
    const TFSig* window = LayerTableWindow(layer);
    return window && window->Form.Visible();
}

void HideLayerTableWindow(TFSig& window)
{
    window.Form.Show(false);
    window.Hide();
}

void ToggleLayerTable(KxHandle layer)
{
    TFSig* window = LayerTableWindow(layer);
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
