#pragma once
// Names of records joining a table: a name given by the caller must be free in the table (compared
// without regard to ASCII case); without one, the table's pattern gives the first free name.
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class KxDbSymbolTable;

// The given name cut to the longest a record keeps, or nothing when a record has it. An empty name
// takes the first free prefix + n (n = 1 to lastNumber), or nothing when all are taken.
std::optional<std::u16string> ChooseRecordName(const KxDbSymbolTable& table, std::u16string_view name,
                                               std::u16string_view prefix, int lastNumber);

} // namespace kx
