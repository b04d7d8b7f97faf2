/*
 * Gives access to the shared property value cells, which live in the engine context and hold a
 * value until it is overwritten or cleared.
 */
#include "foundation/property_cells.h"

#include "foundation/engine_context.h"
#include "foundation/vy_object.h"

namespace kx {

PropertyCells& ValueCells()
{
    return EngineArea<PropertyCells>();
}

void ClearValueCells()
{
    PropertyCells& cells = ValueCells();
    cells.boolValue = false;
    cells.intValue = 0;
    cells.identifier = 0;
    cells.handle = nullptr;
    cells.floatValue = 0;
    cells.text.clear();
}

void SetObjectHandleCell(CVyObject* object)
{
    ValueCells().handle = HandOut(object);
}

void SetTextCell(std::u16string_view text)
{
    ValueCells().text.assign(text.substr(0, text.find(u'\0')));
}

// The view points into the cell, so the next SetTextCell or ClearValueCells makes it stale.
std::u16string_view TextCell()
{
    return ValueCells().text;
}

} // namespace kx
