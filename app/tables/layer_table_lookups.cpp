#include "app/tables/layer_table_lookups.h"

#include "app/tables/attribute_table.h"
#include "app/tables/table_window.h"

namespace layer_table_lookups_detail {

// The model of the layer's window; none without a window.
const cSIG* ModelOf(KxHandle layer)
{
    const TFSig* window = LayerTableWindow(layer);
    return window ? window->Model.get() : nullptr;
}

} // namespace layer_table_lookups_detail

using layer_table_lookups_detail::ModelOf;

TFSig* LayerTableWindow(KxHandle layer)
{
    TFSig* window = layer ? TFSig::OfLayer(layer) : nullptr;
    return window && window->Layer == layer ? window : nullptr;
}

int GetLayerColumnCount(KxHandle layer)
{
    return ModelOf(layer) ? cSIG::GetColumnCount(layer) : 0;
}

std::u16string GetLayerColumnName(KxHandle layer, int column)
{
    return ModelOf(layer) ? cSIG::GetColumnName(layer, column) : u"";
}

std::u16string GetLayerColumnFormat(KxHandle layer, int column)
{
    return ModelOf(layer) ? cSIG::GetColumnFormat(layer, column) : u"";
}

double GetLayerColumnNumber(KxHandle layer, int column)
{
    return ModelOf(layer) ? cSIG::GetColumnNumber(layer, column) : 0;
}

std::u16string GetLayerEntityValue(KxHandle layer, KxHandle entity, int valueNumber)
{
    return ModelOf(layer) && entity ? cSIG::GetValue(entity, valueNumber) : u"";
}

int FindLayerColumn(KxHandle layer, const std::u16string& name)
{
    return ModelOf(layer) ? cSIG::FindColumn(layer, name) : -1;
}

std::u16string GetEntityValueByName(KxHandle layer, const std::u16string& name, KxHandle entity)
{
    const int valueNumber = FindLayerColumn(layer, name);
    return valueNumber < 0 ? u"" : GetLayerEntityValue(layer, entity, valueNumber);
}

void ListLayerColumnValues(KxHandle layer, int column, std::vector<std::u16string>& list)
{
    if (const TFSig* window = LayerTableWindow(layer))
        window->ListColumnValues(column, list);
}
