#pragma once
// The row type of a property table (prop_table.h), for the classes that hand out their table without
// making every includer read the table's templates.
#include <span>

namespace kx {

template <class Object>
struct KxPropSpec;

} // namespace kx
