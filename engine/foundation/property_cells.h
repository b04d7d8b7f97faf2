#pragma once
// The property value cells: every typed property get and put of the engine passes its value through
// these process-wide cells, one per value type. A get clears them all first and lets the addressed
// object fill the cell of the property's type (several at once for some properties); a put fills the
// cell of its own type and names it by its kind.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class CVyObject;

// The cell a put filled.
enum class PropCellKind : int {
    Bool = 1,
    Int = 2,
    Identifier = 3, // 64-bit identifier
    Handle = 4,
    Float = 5,
    Text = 6,
};

// The text cell's room before it grows, in UTF-16 units with the terminator; a longer text (the
// extra data of an entity holding a long row of values) travels whole all the same.
inline constexpr size_t kTextCellSize = 4096;
inline constexpr int kPatternDashes = 8;

// One line family of a hatch pattern. The hatch's selected family travels in the pattern-line cell,
// which a get does not clear: the host selects a family with one put and then reads its fields.
struct KxPatternLine {
    double angle = 0; // radians, before the hatch's rotation
    double x0 = 0;    // a point of the family's first line
    double y0 = 0;
    double dx = 0; // shift along the line from one line to the next
    double dy = 0; // distance between neighbouring lines
    uint16_t dashCount = 0;
    std::array<double, kPatternDashes> dashes{}; // > 0 dash, < 0 gap, 0 dot
    double totalDashLength = 0;                  // sum of the absolute dash lengths
};

struct PropertyCells {
    bool boolValue = false;
    int32_t intValue = 0;
    uint64_t identifier = 0;
    void* handle = nullptr;
    double floatValue = 0;
    std::u16string text; // zero-terminated by the string itself, with no other zero in it
    KxPatternLine patternLine;

    PropertyCells() { text.reserve(kTextCellSize); }
};

PropertyCells& ValueCells();

// What the get router does before each get: every typed cell back to false, 0, null, 0.0 and the
// empty text. The pattern-line cell keeps its family.
void ClearValueCells();

// An engine object given out through the handle cell: from then on its handle passes the exported
// functions' live check (until the object is destroyed). Null empties the cell.
void SetObjectHandleCell(CVyObject* object);

// Copies the text up to its first zero unit into the text cell.
void SetTextCell(std::u16string_view text);
// The text cell up to its terminator.
std::u16string_view TextCell();

} // namespace kx
