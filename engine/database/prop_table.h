#pragma once
// One table per object kind describes its properties: the identifier, the type of the value cell,
// the property window's row (editor kind, switches, caption key) and how the value is read and
// written, typed through the value cells or as text. The typed get and put and the text get
// and set of a kind walk its table; an accessor left null hands the identifier on to what the kind
// inherits, as an identifier missing from the table does.
#include "database/prop_desc.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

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

// Calls the setter, a member or a free function, or stores into a data member; true when it answers
// nothing, else its answer.
template <auto Set, class Object, class Value>
bool ApplySetter(Object& object, Value value)
{
    if constexpr (std::is_member_object_pointer_v<decltype(Set)>) {
        object.*Set = value;
        return true;
    } else if constexpr (std::is_void_v<std::invoke_result_t<decltype(Set), Object&, Value>>) {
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

// Typed-value rows: a value read into its cell and put through a setter, a read-only whole number the
// window shows, an engine object given out by handle; and the getters and setters they take.

// The cell a typed value of the kind travels in, and the kind a put names when it fills it.
template <KxPropValue Kind, class Cells>
constexpr auto& CellOfValue(Cells& cells)
{
    if constexpr (Kind == KxPropValue::Bool)
        return cells.boolValue;
    else if constexpr (Kind == KxPropValue::Int)
        return cells.intValue;
    else if constexpr (Kind == KxPropValue::Handle)
        return cells.handle;
    else {
        static_assert(Kind == KxPropValue::Float, "a text travels through SetTextCell and TextCell");
        return cells.floatValue;
    }
}

constexpr PropCellKind CellKindOfValue(KxPropValue kind)
{
    switch (kind) {
    case KxPropValue::Bool:
        return PropCellKind::Bool;
    case KxPropValue::Int:
        return PropCellKind::Int;
    case KxPropValue::Identifier:
        return PropCellKind::Identifier;
    case KxPropValue::Handle:
        return PropCellKind::Handle;
    case KxPropValue::Float:
        return PropCellKind::Float;
    default:
        return PropCellKind::Text;
    }
}

// What a typed put reads: the row's own cell whatever the host filled, or only a put that filled it
// (a put of another cell is refused and sets nothing).
enum class KxPutTakes : uint8_t { AnyCell, OwnCell };

// A value read into the cell of its kind (a text through the text cell) and, with a setter, put from
// it. Get is a data member, a member function or a captureless callable; Set likewise, or a data
// member the put stores into; none (null) makes the row read-only. The put answers the setter's
// answer, true for a setter that answers nothing.
template <class Object, KxPropValue Kind, auto Get, auto Set = nullptr, KxPutTakes Takes = KxPutTakes::AnyCell>
constexpr KxPropSpec<Object> ValueRow(int32_t id)
{
    KxPropSpec<Object> spec{{id, 0, 0, nullptr}, Kind, [](const Object& object, [[maybe_unused]] PropertyCells& cells) {
                                if constexpr (Kind == KxPropValue::Text)
                                    SetTextCell(std::invoke(Get, object));
                                else
                                    CellOfValue<Kind>(cells) = std::invoke(Get, object);
                                return true;
                            }};
    if constexpr (!std::is_null_pointer_v<decltype(Set)>)
        spec.write = [](Object& object, [[maybe_unused]] const PropertyCells& cells, PropCellKind cell) {
            if (Takes == KxPutTakes::OwnCell && cell != CellKindOfValue(Kind))
                return false;
            if constexpr (Kind == KxPropValue::Text)
                return ApplySetter<Set>(object, TextCell());
            else
                return ApplySetter<Set>(object, CellOfValue<Kind>(cells));
        };
    return spec;
}

// A member reached through members, as a getter and as a setter: Through<&View::state_,
// &ViewState::gridOn>{} reads and stores the view state's switch. The last step may be a data member,
// a member function or a free one.
template <auto First, auto... Rest>
struct Through {
    // By value: a step may be a function that answers a temporary.
    auto operator()(const auto& object) const
    {
        if constexpr (sizeof...(Rest) == 0)
            return std::invoke(First, object);
        else
            return Through<Rest...>{}(std::invoke(First, object));
    }
    bool operator()(auto& object, auto value) const
    {
        if constexpr (sizeof...(Rest) == 0)
            return ApplySetter<First>(object, value);
        else
            return Through<Rest...>{}(std::invoke(First, object), value);
    }
};

// A switch held in a bit of the object's flags, as a getter: entities test their bits, records hand
// their flags out.
template <uint32_t Bit>
struct FlagIsOn {
    bool operator()(const auto& object) const
    {
        if constexpr (requires { object.HasFlag(Bit); })
            return object.HasFlag(Bit);
        else
            return (object.Flags() & Bit) != 0;
    }
};

// A setter whose answer a put does not pass on: the put answers true whatever it says.
template <auto Set>
struct AnswerIgnored {
    void operator()(auto& object, auto value) const { std::invoke(Set, object, value); }
};

// A whole number the window shows read-only, which hosts read as a typed value.
template <class Object, auto Get>
constexpr KxPropSpec<Object> ReadOnlyIntegerRow(int32_t id, const char16_t* key)
{
    KxPropSpec<Object> spec = ValueRow<Object, KxPropValue::Int, Get>(id);
    spec.row = {id, kPropKindText, kPropReadOnly, key};
    spec.text = [](const Object& object, std::u16string& text) {
        return (text = platform::FormatInteger(std::invoke(Get, object)), true);
    };
    return spec;
}

// An engine object given out through the handle cell, read-only.
template <class Object, auto Get>
constexpr KxPropSpec<Object> ObjectHandleRow(int32_t id)
{
    return {{id, 0, 0, nullptr}, KxPropValue::Handle, [](const Object& object, PropertyCells&) {
                return (SetObjectHandleCell(std::invoke(Get, object)), true);
            }};
}

} // namespace kx
