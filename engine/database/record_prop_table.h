#pragma once
// The property table of what every table record has (table_record_properties.cpp); each record kind
// hands out its own table.
#include "database/prop_table_fwd.h"

namespace kx {

class KxDbTableRecord;

std::span<const KxPropSpec<KxDbTableRecord>> RecordPropTable();

} // namespace kx
