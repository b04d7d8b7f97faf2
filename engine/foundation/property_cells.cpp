#include "foundation/property_cells.h"

#include "foundation/engine_context.h"
#include "foundation/vy_object.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
    // Four units at a time: the cell always holds a terminator, and the words read past it are still
    // the cell's own.
    const auto& cell = ValueCells().text;
    static_assert(kTextCellSize % 4 == 0);
    constexpr uint64_t kLowBits = 0x0001000100010001, kHighBits = 0x8000800080008000;
    size_t length = 0;
    for (; length < kTextCellSize; length += 4) {
        uint64_t units;
        std::memcpy(&units, cell.data() + length, sizeof units);
        if ((units - kLowBits) & ~units & kHighBits)
            break;
    }
    while (length < kTextCellSize && cell[length] != 0)
        ++length;
    return {cell.data(), length};
}

} // namespace kx
