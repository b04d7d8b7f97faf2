#include "foundation/property_cells.h"

#include "foundation/engine_context.h"
#include "foundation/vy_object.h"

#include <algorithm>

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
    cells.text[0] = 0;
}

void SetObjectHandleCell(CVyObject* object)
{
    ValueCells().handle = HandOut(object);
}

void SetTextCell(std::u16string_view text)
{
    auto& cell = ValueCells().text;
    const size_t length = std::min(text.size(), kTextCellSize - 1);
    std::copy_n(text.begin(), length, cell.begin());
    cell[length] = 0;
}

std::u16string_view TextCell()
{
    return ValueCells().text.data();
}

} // namespace kx
