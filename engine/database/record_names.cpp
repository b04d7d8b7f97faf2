/*
 * Picks a name that is free in a symbol table, either the caller's own or the first free numbered
 * one.
 */
#include "database/record_names.h"

#include "database/symbol_table.h"
#include "platform/core/number_text.h"

#include <string>

namespace kx {

std::optional<std::u16string> ChooseRecordName(const KxDbSymbolTable& table, std::u16string_view name,
                                               std::u16string_view prefix, int lastNumber)
{
    if (!name.empty()) {
        // Cut before the lookup, so two long names that differ only past the limit collide here.
        name = name.substr(0, KxDbTableRecord::kMaxNameLength);
        if (table.FindByName(name))
            return std::nullopt;
        return std::u16string(name);
    }
    // With prefix L and L1 and L2 taken, the result is L3; a gap left by a removed record is
    // filled first.
    for (int number = 1; number <= lastNumber; ++number) {
        std::u16string candidate = std::u16string(prefix) + platform::FormatInteger(number);
        if (!table.FindByName(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace kx
