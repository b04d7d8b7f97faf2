#pragma once
// Helpers of the typed property get and put that entities and table records share: colours and
// records into the property value cells.
#include "database/prop_table.h"
#include "database/table_record.h"
#include "foundation/property_cells.h"

#include <cstdint>
#include <functional>

namespace kx {

// The colour's text ("ByLayer", "r, g, b", the index...) in the text cell.
void ColorToTextCell(uint32_t color);
// The palette index in the int cell; the bool cell tells that the colour is not RGB.
void ColorToIndexCells(uint32_t color);
// The colour resolved to RGB without a drawing in the int cell; the bool cell tells that it is RGB.
void ColorToRgbCells(uint32_t color);
// The record in the handle cell and its name in the text cell; both empty for none.
void RecordToCells(const KxDbTableRecord* record);
// The record of the kind in the handle cell when it belongs to the drawing; null otherwise.
KxDbTableRecord* RecordInHandleCell(KxObjectType kind, const KxDbDrawing* drawing);

// Colour and record rows that entities, layers and the drawing share: the colour as text, a switch
// telling that the colour is a given one (by layer, by block), the colour as a palette index or as RGB,
// and a record of the drawing by handle or by name.

// The colour's text; the put hands the text cell to the setter, which answers.
template <class Object, auto Color, auto Set>
constexpr KxPropSpec<Object> ColorTextRow(int32_t id)
{
    return {{id, 0, 0, nullptr},
            KxPropValue::Text,
            [](const Object& object, PropertyCells&) { return (ColorToTextCell(std::invoke(Color, object)), true); },
            [](Object& object, const PropertyCells&, PropCellKind) { return ApplySetter<Set>(object, TextCell()); }};
}

// True when the colour is the given one; any put sets it, whatever the cell holds.
template <class Object, auto Color, auto Set, uint32_t Given>
constexpr KxPropSpec<Object> ColorIsRow(int32_t id)
{
    return {{id, 0, 0, nullptr},
            KxPropValue::Bool,
            [](const Object& object, PropertyCells& cells) {
                return (cells.boolValue = std::invoke(Color, object) == Given, true);
            },
            [](Object& object, const PropertyCells&, PropCellKind) { return ApplySetter<Set>(object, Given); }};
}

// The colour as a number: a palette index (the bool cell telling that it is not RGB) or an RGB value
// (the bool cell telling that it is). The put hands the int cell to Set(number, isIndex).
enum class KxColorNumber : uint8_t { PaletteIndex, Rgb };

template <class Object, auto Color, auto Set, KxColorNumber Number, KxPutTakes Takes = KxPutTakes::AnyCell>
constexpr KxPropSpec<Object> ColorNumberRow(int32_t id)
{
    return {{id, 0, 0, nullptr},
            KxPropValue::Int,
            [](const Object& object, PropertyCells&) {
                if (Number == KxColorNumber::PaletteIndex)
                    ColorToIndexCells(std::invoke(Color, object));
                else
                    ColorToRgbCells(std::invoke(Color, object));
                return true;
            },
            [](Object& object, const PropertyCells& cells, PropCellKind cell) {
                if (Takes == KxPutTakes::OwnCell && cell != PropCellKind::Int)
                    return false;
                std::invoke(Set, object, cells.intValue, Number == KxColorNumber::PaletteIndex);
                return true;
            }};
}

// A record of the drawing (a layer, a linetype) in the handle cell with its name in the text cell; put
// by handle through Set, which takes only a record of the kind, or by name through SetByName.
template <class Object, auto Get, auto Set, auto SetByName, KxObjectType Kind>
constexpr KxPropSpec<Object> RecordRow(int32_t id)
{
    return {{id, 0, 0, nullptr},
            KxPropValue::Handle,
            [](const Object& object, PropertyCells&) { return (RecordToCells(std::invoke(Get, object)), true); },
            [](Object& object, const PropertyCells& cells, PropCellKind cell) {
                if (cell == PropCellKind::Handle)
                    return std::invoke(Set, object, RecordOfKind(cells.handle, Kind));
                return cell == PropCellKind::Text && std::invoke(SetByName, object, TextCell());
            }};
}

} // namespace kx
