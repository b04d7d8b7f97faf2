#pragma once
// A layer of the drawing carrying an own attribute table of the columns given.
#include "app/model/engine_api.h"
#include "app/tables/attribute_table.h"

#include <initializer_list>
#include <string>

namespace table_layer_fixture {

inline KxHandle AddTableLayer(KxHandle drawing, const std::u16string& name,
                              std::initializer_list<ColumnDefinition> definitions)
{
    const KxHandle layer = EngineApi::kxDrwAddLayer(drawing, name.c_str(), u"1", nullptr, 0);
    std::u16string columns;
    for (const ColumnDefinition& d : definitions)
        columns += FormatColumnDefinition(d);
    cSIG().CreateLayerTable(layer, name, u"", columns);
    return layer;
}

} // namespace table_layer_fixture
