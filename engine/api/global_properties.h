#pragma once
// The engine-wide settings addressed by identifier with a null handle.
#include "foundation/property_cells.h"

namespace kx {

// Fills the value cells of the identifier (they were cleared by the caller); false for an identifier
// that has no get.
bool GetGlobalProp(int id);
// Takes the value from the cell the put filled. False for an identifier without a put, a cell of
// another type than the identifier's, or a value the setting refuses; a bounded integer out of range
// answers true and changes nothing.
bool PutGlobalProp(int id, PropCellKind cell);

} // namespace kx
