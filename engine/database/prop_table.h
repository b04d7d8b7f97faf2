#pragma once
// One table per object kind describes its properties: the identifier, the type of the value cell,
// the property window's row (editor kind, switches, caption key) and how the value is read and
// written, typed through the value cells or as text. The typed get and put and the text get
// and set of a kind walk its table; an accessor left null hands the identifier on to what the kind
// inherits, as an identifier missing from the table does.
#include "database/prop_desc.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kx {

// The value cell a property's typed get fills and its put reads first.
enum class KxPropValue : uint8_t {
    None = 0, // a group header, or a row with no typed value
    Bool,
    Int,
    Identifier,
    Handle,
    Float,
    Text,
};

template <class Object>
struct KxPropSpec {
    // The identifier (under the public header's name when hosts may ask for it), the row's editor kind
    // and switches, and its caption key; a null key keeps the property out of the window's rows.
    KxPropRow row;
    KxPropValue value = KxPropValue::None;
    // Fills the value cells; false when the object cannot answer.
    bool (*read)(const Object&, PropertyCells&) = nullptr;
    // Takes the cell the put filled; false when the value is refused.
    bool (*write)(Object&, const PropertyCells&, PropCellKind) = nullptr;
    // The value as the window shows it.
    bool (*text)(const Object&, std::u16string&) = nullptr;
    // Takes the text typed into the row.
    bool (*parse)(Object&, std::u16string_view) = nullptr;
};

template <class Object>
using KxPropTable = std::span<const KxPropSpec<Object>>;

// The row of the identifier, null when the table has none (a group header's 0 is never looked up).
template <class Object>
const KxPropSpec<Object>* FindPropSpec(KxPropTable<Object> table, int propertyId)
{
    if (propertyId == 0)
        return nullptr;
    for (const KxPropSpec<Object>& spec : table)
        if (spec.row.propertyId == propertyId)
            return &spec;
    return nullptr;
}

// No fallback: what the table does not serve is refused.
inline bool NoPropFallback()
{
    return false;
}

// Each walk asks the fallback (what the kind inherits) when the table has no accessor of its kind
// for the identifier.
template <class Object, class Fallback = bool (*)()>
bool ReadByTable(KxPropTable<Object> table, const Object& object, int propertyId, Fallback fallback = NoPropFallback)
{
    const KxPropSpec<Object>* spec = FindPropSpec(table, propertyId);
    return spec && spec->read ? spec->read(object, ValueCells()) : fallback();
}

template <class Object, class Fallback = bool (*)()>
bool WriteByTable(KxPropTable<Object> table, Object& object, int propertyId, PropCellKind cell,
                  Fallback fallback = NoPropFallback)
{
    const KxPropSpec<Object>* spec = FindPropSpec(table, propertyId);
    return spec && spec->write ? spec->write(object, ValueCells(), cell) : fallback();
}

template <class Object, class Fallback = bool (*)()>
bool TextByTable(KxPropTable<Object> table, const Object& object, int propertyId, std::u16string& text,
                 Fallback fallback = NoPropFallback)
{
    const KxPropSpec<Object>* spec = FindPropSpec(table, propertyId);
    return spec && spec->text ? spec->text(object, text) : fallback();
}

template <class Object, class Fallback = bool (*)()>
bool ParseByTable(KxPropTable<Object> table, Object& object, int propertyId, std::u16string_view text,
                  Fallback fallback = NoPropFallback)
{
    const KxPropSpec<Object>* spec = FindPropSpec(table, propertyId);
    return spec && spec->parse ? spec->parse(object, text) : fallback();
}

// Hands a parsed value to the setter; false, setting nothing, when the text held none.
template <class Value, class Set>
bool TakeParsed(const std::optional<Value>& value, Set set)
{
    if (value)
        set(*value);
    return value.has_value();
}

// Calls the setter, a member or a free function; true when it answers nothing, else its answer.
template <auto Set, class Object, class Value>
bool ApplySetter(Object& object, Value value)
{
    if constexpr (std::is_void_v<std::invoke_result_t<decltype(Set), Object&, Value>>) {
        std::invoke(Set, object, value);
        return true;
    } else {
        return std::invoke(Set, object, value);
    }
}

// A plain number, or a whole number, typed into a row.
template <class Set>
bool ParseNumberThen(std::u16string_view text, Set set)
{
    return TakeParsed(ParsePlainNumber(text), set);
}

template <class Set>
bool ParseIntegerThen(std::u16string_view text, Set set)
{
    return TakeParsed(ParsePlainInteger(text), set);
}

// The window's rows are the table's rows with a caption key, in table order.
template <class Object>
int ListedRowCount(KxPropTable<Object> table)
{
    int count = 0;
    for (const KxPropSpec<Object>& spec : table)
        count += spec.row.key != nullptr;
    return count;
}

// The window row at the position, null outside them.
template <class Object>
const KxPropRow* ListedRow(KxPropTable<Object> table, int position)
{
    if (position < 0)
        return nullptr;
    for (const KxPropSpec<Object>& spec : table)
        if (spec.row.key && position-- == 0)
            return &spec.row;
    return nullptr;
}

} // namespace kx
