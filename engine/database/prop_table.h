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

// Shared row pieces: a real, a whole number or a switch read into the value cells through a getter and
// written through a setter, a null setter that leaves a row only shown, and the rows that serve the
// typed value alone or the text alone.
template <auto Set>
inline constexpr bool kHasSetter = !std::is_null_pointer_v<decltype(Set)>;

template <class Object, auto Get>
bool ReadReal(const Object& object, PropertyCells& cells)
{
    cells.floatValue = std::invoke(Get, object);
    return true;
}

template <class Object, auto Get>
bool ReadWhole(const Object& object, PropertyCells& cells)
{
    cells.intValue = std::invoke(Get, object);
    return true;
}

template <class Object, auto Get>
bool ReadSwitch(const Object& object, PropertyCells& cells)
{
    cells.boolValue = std::invoke(Get, object);
    return true;
}

template <class Object, auto Set>
bool WriteReal(Object& object, const PropertyCells& cells, PropCellKind)
{
    return ApplySetter<Set>(object, cells.floatValue);
}

template <class Object, auto Set>
bool WriteWhole(Object& object, const PropertyCells& cells, PropCellKind)
{
    return ApplySetter<Set>(object, cells.intValue);
}

template <class Object, auto Set>
bool WriteSwitch(Object& object, const PropertyCells& cells, PropCellKind)
{
    return ApplySetter<Set>(object, cells.boolValue);
}

// A setter whose answer the row does not ask: its typed put and typed text are taken whatever it keeps.
template <auto Set>
inline constexpr auto IgnoringAnswer = [](auto& object, auto value) { std::invoke(Set, object, value); };

// What a typed number the setter refuses answers: refused too, or taken, the row then showing what the
// setter kept.
enum class KxRefusedNumber : bool { Refused, Taken };

// Hands the number read from the text by Parse to the setter; false when the text holds none.
template <class Object, auto Set, auto Parse, KxRefusedNumber Refusal>
bool TakeTypedNumber(Object& object, std::u16string_view text)
{
    const auto value = Parse(text);
    if (!value)
        return false;
    const bool taken = ApplySetter<Set>(object, *value);
    return taken || Refusal == KxRefusedNumber::Taken;
}

// Rows that only answer the typed get, with no window row and no text.
template <class Object, auto Get>
constexpr KxPropSpec<Object> SwitchValueRow(int32_t id)
{
    return {{id, 0, 0, nullptr}, KxPropValue::Bool, ReadSwitch<Object, Get>};
}

template <class Object, auto Get>
constexpr KxPropSpec<Object> WholeValueRow(int32_t id)
{
    return {{id, 0, 0, nullptr}, KxPropValue::Int, ReadWhole<Object, Get>};
}

template <class Object, auto Get>
constexpr KxPropSpec<Object> RealValueRow(int32_t id)
{
    return {{id, 0, 0, nullptr}, KxPropValue::Float, ReadReal<Object, Get>};
}

// A row served only by the text typed into it, with no window row.
template <class Object>
constexpr KxPropSpec<Object> TypedTextRow(int32_t id, KxPropValue value, bool (*parse)(Object&, std::u16string_view))
{
    return {{id, 0, 0, nullptr}, value, nullptr, nullptr, nullptr, parse};
}

// The row without its typed accessors: the typed get and put of its identifier go on to what the kind
// inherits, and only its text is served here.
template <class Object>
constexpr KxPropSpec<Object> TextOnly(KxPropSpec<Object> spec)
{
    spec.read = nullptr;
    spec.write = nullptr;
    return spec;
}

// The row without its typed put, which goes on to what the kind inherits.
template <class Object>
constexpr KxPropSpec<Object> WithoutTypedPut(KxPropSpec<Object> spec)
{
    spec.write = nullptr;
    return spec;
}

} // namespace kx
