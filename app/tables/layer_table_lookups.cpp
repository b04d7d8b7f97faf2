/*
 * Finds a layer's live table window and lists a column's texts from it, checking that the window
 * still belongs to that layer.
 */
#include "app/tables/layer_table_lookups.h"

#include "app/tables/table_window.h"

TFSig* LayerTableWindow(KxHandle layer)
{
    TFSig* window = layer ? TFSig::OfLayer(layer) : nullptr;
    return window && window->Layer == layer ? window : nullptr;
}

void ListLayerColumnValues(KxHandle layer, int column, std::vector<std::u16string>& list)
{
    if (const TFSig* window = LayerTableWindow(layer))
        window->ListColumnValues(column, list);
}
