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
    return TakeParsed(ParseBoxNumber(text), set);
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

// The row shapes any kind's table shares: a value only the typed get and put serve, a real shown by
// a formatter and typed as a number, a read-only real worked out from the object, a whole number, a
// long text, a row only its typed text serves, an engine object given out by handle, and a row with
// its typed paths taken out.

// What a row answers to the text typed into it.
enum class KxTyped : uint8_t {
    Checked,       // a text that is no value is refused, and so is a value the setter refuses
    SetterUnheard, // a text that is no value is refused; what the setter answers is not heard
    AlwaysTaken,   // taken whatever was typed; a text that is no value sets nothing
    NoneAsZero,    // taken whatever was typed; a text that is no value sets 0
};

// The value cell of a value's type: switches, reals, texts, handles, and whole numbers for the rest.
template <class Value>
constexpr KxPropValue PropValueOf()
{
    if constexpr (std::is_same_v<Value, bool>)
        return KxPropValue::Bool;
    else if constexpr (std::is_floating_point_v<Value>)
        return KxPropValue::Float;
    else if constexpr (std::is_convertible_v<Value, std::u16string_view>)
        return KxPropValue::Text;
    else if constexpr (std::is_pointer_v<Value>)
        return KxPropValue::Handle;
    else
        return KxPropValue::Int;
}

template <class Value>
void StoreInCells(PropertyCells& cells, const Value& value)
{
    if constexpr (PropValueOf<Value>() == KxPropValue::Bool)
        cells.boolValue = value;
    else if constexpr (PropValueOf<Value>() == KxPropValue::Float)
        cells.floatValue = value;
    else if constexpr (PropValueOf<Value>() == KxPropValue::Text)
        SetTextCell(value);
    else if constexpr (PropValueOf<Value>() == KxPropValue::Handle)
        cells.handle = value;
    else
        cells.intValue = int32_t(value);
}

template <class Value>
Value TakenFromCells(const PropertyCells& cells)
{
    if constexpr (PropValueOf<Value>() == KxPropValue::Bool)
        return cells.boolValue;
    else if constexpr (PropValueOf<Value>() == KxPropValue::Float)
        return cells.floatValue;
    else if constexpr (PropValueOf<Value>() == KxPropValue::Text)
        return Value(TextCell());
    else if constexpr (PropValueOf<Value>() == KxPropValue::Handle)
        return static_cast<Value>(cells.handle);
    else
        return Value(cells.intValue);
}

// A null Set leaves a row only shown: its typed put and typed text hand the identifier on.
template <auto Set>
inline constexpr bool kHasSetter = !std::is_null_pointer_v<decltype(Set)>;

// A setter whose answer the row does not ask: its typed put and typed text are taken whatever it keeps.
template <auto Set>
inline constexpr auto IgnoringAnswer = [](auto& object, auto value) { std::invoke(Set, object, value); };

// Hands what a typed text held to Set, answering as How says.
template <KxTyped How, auto Set, class Object, class Value>
bool TakeTyped(Object& object, const std::optional<Value>& value)
{
    if constexpr (How == KxTyped::NoneAsZero) {
        ApplySetter<Set>(object, value.value_or(Value()));
        return true;
    } else {
        if (!value)
            return How == KxTyped::AlwaysTaken;
        const bool taken = ApplySetter<Set>(object, *value);
        return How == KxTyped::Checked ? taken : true;
    }
}

// The cell kind a put names when it fills the value's cell.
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

// The accessors the shapes share. Get is a data member or a function of the object (a member, a
// free function or a captureless lambda); Set a data member or a member or free setter. The value
// travels in the cell of Value's type; Show(object, value, text) writes it as the window shows it;
// Parse(object, text) reads a typed real.
template <class Object, class Value, auto Get>
bool ReadAs(const Object& object, PropertyCells& cells)
{
    StoreInCells<Value>(cells, Value(std::invoke(Get, object)));
    return true;
}

template <class Object, class Value, auto Set, KxPutTakes Takes = KxPutTakes::AnyCell>
bool PutAs(Object& object, const PropertyCells& cells, [[maybe_unused]] PropCellKind cell)
{
    if constexpr (Takes == KxPutTakes::OwnCell)
        if (cell != CellKindOfValue(PropValueOf<Value>()))
            return false;
    return ApplySetter<Set>(object, TakenFromCells<Value>(cells));
}

template <class Object, auto Get, auto Show>
bool ShowAs(const Object& object, std::u16string& text)
{
    return Show(object, std::invoke(Get, object), text);
}

template <class Object, auto Set, KxTyped How, auto Parse>
bool ParseInto(Object& object, std::u16string_view text)
{
    return TakeTyped<How, Set>(object, Parse(object, text));
}

// A real typed as a plain number, as a row's Parse.
inline constexpr auto kPlainNumberTyped = [](const auto&, std::u16string_view text) { return ParseBoxNumber(text); };

// The X or the Y of a point the object keeps or works out, as a row's Get: kPointX<&Object::centre>.
template <auto Point>
inline constexpr auto kPointX = [](const auto& object) { return std::invoke(Point, object).x; };
template <auto Point>
inline constexpr auto kPointY = [](const auto& object) { return std::invoke(Point, object).y; };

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

// No window row and no text; Set null where the typed put does not serve the value. The value
// travels in the cell of Get's type.
template <class Object, auto Get, auto Set = nullptr, KxPutTakes Takes = KxPutTakes::AnyCell>
constexpr KxPropSpec<Object> ValueRow(int32_t id)
{
    using Value = std::remove_cvref_t<std::invoke_result_t<decltype(Get), const Object&>>;
    KxPropSpec<Object> spec{{id, 0, 0, nullptr}, PropValueOf<Value>(), ReadAs<Object, Value, Get>};
    if constexpr (kHasSetter<Set>)
        spec.write = PutAs<Object, Value, Set, Takes>;
    return spec;
}

template <class Object, auto Get, auto Set, auto Show, KxTyped How = KxTyped::Checked, auto Parse = kPlainNumberTyped>
constexpr KxPropSpec<Object> RealRow(int32_t id, const char16_t* key, int switches = 0)
{
    KxPropSpec<Object> spec{{id, kPropKindText, switches, key},
                            KxPropValue::Float,
                            ReadAs<Object, double, Get>,
                            nullptr,
                            ShowAs<Object, Get, Show>};
    if constexpr (kHasSetter<Set>) {
        spec.write = PutAs<Object, double, Set>;
        spec.parse = ParseInto<Object, Set, How, Parse>;
    }
    return spec;
}

template <class Object, auto Get, auto Show>
constexpr KxPropSpec<Object> ComputedRow(int32_t id, const char16_t* key)
{
    return RealRow<Object, Get, nullptr, Show>(id, key, kPropReadOnly);
}

template <class Object, auto Get>
bool ShowInteger(const Object& object, std::u16string& text)
{
    text = platform::FormatInteger(std::invoke(Get, object));
    return true;
}

// A whole number: a code chosen from a list, or typed.
template <class Object, auto Get, auto Set, KxTyped How = KxTyped::Checked>
constexpr KxPropSpec<Object> IntegerRow(int32_t id, int32_t kind, const char16_t* key, int switches = 0)
{
    KxPropSpec<Object> spec{
        {id, kind, switches, key}, KxPropValue::Int, ReadAs<Object, int32_t, Get>, nullptr, ShowInteger<Object, Get>};
    if constexpr (kHasSetter<Set>) {
        spec.write = PutAs<Object, int32_t, Set>;
        spec.parse = [](Object& object, std::u16string_view text) {
            return TakeTyped<How, Set>(object, ParsePlainInteger(text));
        };
    }
    return spec;
}

// A text typed into a long-text row; the typed put takes it from the text cell only.
template <class Object, auto Get, auto Set, KxTyped How = KxTyped::Checked>
constexpr KxPropSpec<Object> LongTextRow(int32_t id, const char16_t* key)
{
    return {{id, kPropKindLongText, 0, key},
            KxPropValue::Text,
            ReadAs<Object, std::u16string_view, Get>,
            [](Object& object, const PropertyCells&, PropCellKind cell) {
                return cell == PropCellKind::Text && ApplySetter<Set>(object, TextCell());
            },
            [](const Object& object, std::u16string& text) { return (text = std::invoke(Get, object), true); },
            [](Object& object, std::u16string_view text) {
                return TakeTyped<How, Set>(object, std::optional<std::u16string_view>(text));
            }};
}

// A row served only by the text typed into it, with no window row.
template <class Object>
constexpr KxPropSpec<Object> TypedTextRow(int32_t id, KxPropValue value, bool (*parse)(Object&, std::u16string_view))
{
    return {{id, 0, 0, nullptr}, value, nullptr, nullptr, nullptr, parse};
}

// An engine object given out through the handle cell, read-only.
template <class Object, auto Get>
constexpr KxPropSpec<Object> ObjectHandleRow(int32_t id)
{
    return {{id, 0, 0, nullptr}, KxPropValue::Handle, [](const Object& object, PropertyCells&) {
                return (SetObjectHandleCell(std::invoke(Get, object)), true);
            }};
}

// A row the typed get, the typed put or both do not serve: they hand its identifier on to what the
// kind inherits, and only its text is served here.
template <class Object>
constexpr KxPropSpec<Object> WithoutTypedGet(KxPropSpec<Object> spec)
{
    spec.read = nullptr;
    return spec;
}

template <class Object>
constexpr KxPropSpec<Object> WithoutTypedPut(KxPropSpec<Object> spec)
{
    spec.write = nullptr;
    return spec;
}

template <class Object>
constexpr KxPropSpec<Object> WithoutTypedValue(KxPropSpec<Object> spec)
{
    return WithoutTypedGet(WithoutTypedPut(spec));
}

} // namespace kx
