#pragma once
// The engine-wide settings addressed by identifier with a null handle.
#include "database/prop_table_fwd.h"
#include "foundation/property_cells.h"

namespace kx {

// The settings live in several engine-wide stores, not in one object: their table's rows take this
// stand-in for the object a table's accessors are given.
struct KxEngineGlobals {};

std::span<const KxPropSpec<KxEngineGlobals>> GlobalPropTable();

// Fills the value cells of the identifier (they were cleared by the caller); false for an identifier
// that has no get.
bool GetGlobalProp(int id);
// Takes the value from the cell the put filled. False for an identifier without a put, a cell of
// another type than the identifier's, or a value the setting refuses; a bounded integer out of range
// answers true and changes nothing.
bool PutGlobalProp(int id, PropCellKind cell);

} // namespace kx
