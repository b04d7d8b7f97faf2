#pragma once
// Pieces of the property rows that several entity kinds share: typed numbers, the no / yes switch
// rows and the border-colour row, which offers the drawing's colour list by position.
#include "database/entity.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/prop_table.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kx {

class KxDbEntity;

// The decimals of an area the property window shows, for every kind that has one.
inline constexpr int kAreaPrecision = 5;

// Fills the descriptor from the row with the given switches: the group header, a no / yes switch,
// the border-colour choice, or a row of its kind.
void FillEntityRow(const KxDbEntity& entity, const KxPropRow& row, int switches, KxPropDesc& descriptor);

// The window row at the position of the kind's table; false past the last.
template <class Entity>
bool ListTableRow(KxPropTable<Entity> table, const Entity& entity, int row, KxPropDesc& descriptor)
{
    const KxPropRow* entry = ListedRow(table, row);
    if (entry)
        FillEntityRow(entity, *entry, entry->switches, descriptor);
    return entry != nullptr;
}

// Takes a typed direction in the drawing's angle unit into the setter; false, setting nothing, when
// the text is no angle.
template <class Entity, class Set>
bool ParseAngleThen(Entity& entity, std::u16string_view text, Set set)
{
    return TakeParsed(ParseAngle(kAngleUnitOfDrawing, entity.GetDrawing(), text, false),
                      [&](double angle) { std::invoke(set, entity, angle); });
}

// The kinds that list their common rows, then the rows of their fit type: how many (none for a fit
// type without rows), and the row at the position (null past the last).
int CommonThenFitRowCount(std::span<const KxPropRow> common, std::span<const KxPropRow> fit);
const KxPropRow* CommonThenFitRow(std::span<const KxPropRow> common, std::span<const KxPropRow> fit, int row);

// The row at the position among the common rows then the fit type's, filled with the switches the
// kind gives it in its state; null past the last.
template <class Entity>
const KxPropRow* ListCommonThenFitRow(const Entity& entity, std::span<const KxPropRow> common,
                                      std::span<const KxPropRow> fit, int position,
                                      int (*switches)(const Entity&, const KxPropRow&), KxPropDesc& descriptor)
{
    const KxPropRow* row = CommonThenFitRow(common, fit, position);
    if (row)
        FillEntityRow(entity, *row, switches(entity, *row), descriptor);
    return row;
}

// A no / yes row.
void SetSwitchRow(KxPropDesc& row, int32_t propertyId, std::u16string_view key, int switches = 0);
// The border-colour row: the positions of the drawing's colour list, then "pick another colour".
void SetBorderColorRow(KxPropDesc& row, const KxDbEntity& entity, int switches = 0);
// The position of the border colour in the drawing's colour list, -1 when it is not listed.
std::u16string BorderColorIndexText(const KxDbEntity& entity);
// The colour at the typed position of the drawing's colour list; nothing for a position outside it.
// False when the text is not a whole number.
bool SetBorderColorByIndex(KxDbEntity& entity, std::u16string_view text);
// 1 or 0.
std::u16string FlagText(bool on);
// A distance row's text in the entity's drawing units; always true, as a table's text reader answers.
bool DistanceText(const KxDbEntity& entity, double value, std::u16string& text);

// The property numbers of a fillable figure's filled and border switches.
struct KxFillRowIds {
    int32_t filled;
    int32_t border;
};
// The text of the filled, border or border-colour row; false for any other row.
bool GetFillRowText(const KxDbEntity& entity, const KxFillRowIds& ids, int propertyId, std::u16string& text);
// Takes the typed text into one of those rows (only a filled figure takes a border); false for any
// other row.
bool SetFillRowText(KxDbEntity& entity, const KxFillRowIds& ids, int propertyId, std::u16string_view text);
// The filled or border switch through the value cells; false for any other row.
bool GetFillRowValue(const KxDbEntity& entity, const KxFillRowIds& ids, int propertyId);
bool PutFillRowValue(KxDbEntity& entity, const KxFillRowIds& ids, int propertyId);

// The rows many kinds share: the elevation as a distance, the fill transparency as a whole number
// and the border colour, which the fill rows' helpers serve.
template <class Entity>
constexpr KxPropSpec<Entity> ElevationRow()
{
    return {{kxPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
            KxPropValue::Float,
            nullptr,
            nullptr,
            [](const Entity& entity, std::u16string& text) { return DistanceText(entity, entity.Z(), text); },
            [](Entity& entity, std::u16string_view text) {
                return ParseNumberThen(text, [&](double z) { entity.SetZ(z); });
            }};
}

// A real shown as a distance and typed as a plain number, which the typed get and put serve too;
// Get is a data member or a function of the entity, Set a member or free setter. A typed text that
// is no number is refused, and so is a value the setter refuses.
template <class Entity, auto Get, auto Set>
constexpr KxPropSpec<Entity> DistanceRow(int32_t id, const char16_t* key, int switches = 0)
{
    return RealRow<Entity, Get, Set, DistanceText>(id, key, switches);
}

template <class Entity>
constexpr KxPropSpec<Entity> FillAlphaRow()
{
    return {{kxPropEntFillAlpha, kPropKindText, 0, u"PROP_ENT_FILLALPHA"},
            KxPropValue::Int,
            nullptr,
            nullptr,
            [](const Entity& entity, std::u16string& text) {
                return (text = platform::FormatInteger(entity.Alpha()), true);
            },
            [](Entity& entity, std::u16string_view text) {
                return ParseIntegerThen(text, [&](int32_t alpha) { entity.SetAlpha(alpha); });
            }};
}

template <class Entity>
constexpr KxPropSpec<Entity> BorderColorRow()
{
    return {{kxPropEntBorderColor, kPropKindChoice, 0, u"PROP_ENT_BCOLOR"}, KxPropValue::Text};
}

// Entity row shapes: a real written with fixed decimals or as an angle in the drawing's unit, a
// no / yes switch and an angle row typed in the drawing's unit.

template <int Decimals>
bool DecimalsText(const KxDbEntity&, double value, std::u16string& text)
{
    text = FormatReal(value, Decimals);
    return true;
}

inline bool AngleText(const KxDbEntity& entity, double angle, std::u16string& text)
{
    text = FormatAngle(kAngleUnitOfDrawing, entity.GetDrawing(), true, angle);
    return true;
}

// Get answers whether the switch is on, Set takes it; a typed switch is a whole number, 0 for off,
// and what the setter answers is not heard.
template <class Entity, auto Get, auto Set>
constexpr KxPropSpec<Entity> SwitchRow(int32_t id, const char16_t* key)
{
    return {
        {id, kPropKindSwitch, 0, key},
        KxPropValue::Bool,
        ReadAs<Entity, bool, Get>,
        PutAs<Entity, bool, Set>,
        [](const Entity& entity, std::u16string& text) { return (text = FlagText(std::invoke(Get, entity)), true); },
        [](Entity& entity, std::u16string_view text) {
            return ParseIntegerThen(text, [&](int32_t on) { PutThrough<Set>(entity, on != 0); });
        }};
}

template <class Entity, auto Get, auto Set, KxTyped How = KxTyped::Checked>
constexpr KxPropSpec<Entity> AngleRow(int32_t id, const char16_t* key)
{
    return {{id, kPropKindText, 0, key},
            KxPropValue::Float,
            ReadAs<Entity, double, Get>,
            PutAs<Entity, double, Set>,
            ShowAs<Entity, Get, AngleText>,
            [](Entity& entity, std::u16string_view text) {
                return TakeTyped<How, Set>(entity, ParseAngle(kAngleUnitOfDrawing, entity.GetDrawing(), text, false));
            }};
// Shapes of row: a real shown as a distance, as a plain number or as an angle, a 0 / 1 switch and a
// whole number, each through a getter and a setter; the elevation and fill transparency rows.
// Get is a data member, a member function or a free function of the entity; Set a member or free
// setter, or null for a row that is only shown, whose typed put and typed text are then refused.

// The x or the y of a point the entity holds or computes, as a row's getter.
template <auto Point>
inline constexpr auto XOf = [](const auto& entity) { return std::invoke(Point, entity).x; };
template <auto Point>
inline constexpr auto YOf = [](const auto& entity) { return std::invoke(Point, entity).y; };

// Whether the entity has the flag, as a row's getter.
template <uint32_t Flag>
bool HasEntityFlag(const KxDbEntity& entity)
{
    return entity.HasFlag(Flag);
}

// Whether an arc-like entity turns counter-clockwise, as a row's getter.
inline constexpr auto SweepsCounterClockwise = [](const auto& entity) { return entity.sweep >= 0; };

// How a real is shown and read back from the text.
struct KxShownAsDistance {
    static std::u16string Show(const KxDbEntity& entity, double value);
    static std::optional<double> Read(const KxDbEntity& entity, std::u16string_view text);
};

template <int Precision>
struct KxShownAsNumber {
    static std::u16string Show(const KxDbEntity&, double value) { return FormatReal(value, Precision); }
    static std::optional<double> Read(const KxDbEntity&, std::u16string_view text) { return ParsePlainNumber(text); }
};

// An angle in the drawing's angle unit, typed as a direction; a direction is shown within one turn, a
// sweep as it is.
enum class KxAngleShown : bool { AsIs, WithinTurn };

template <KxAngleShown Shown>
struct KxShownAsAngle {
    static std::u16string Show(const KxDbEntity& entity, double value)
    {
        return FormatAngle(kAngleUnitOfDrawing, entity.GetDrawing(), Shown == KxAngleShown::WithinTurn, value);
    }
    static std::optional<double> Read(const KxDbEntity& entity, std::u16string_view text)
    {
        return ParseAngle(kAngleUnitOfDrawing, entity.GetDrawing(), text, false);
    }
};

template <class Entity, class Shown, auto Get>
bool ShowReal(const Entity& entity, std::u16string& text)
{
    text = Shown::Show(entity, std::invoke(Get, entity));
    return true;
}

template <class Entity, class Shown, auto Set, KxRefusedNumber Refusal>
bool TakeTypedReal(Entity& entity, std::u16string_view text)
{
    const std::optional<double> value = Shown::Read(entity, text);
    return value && (ApplySetter<Set>(entity, *value) || Refusal == KxRefusedNumber::Taken);
}

// A real row in the way Shown says, which the typed get and put serve too.
template <class Entity, class Shown, auto Get, auto Set, KxRefusedNumber Refusal>
constexpr KxPropSpec<Entity> RealRow(int32_t id, const char16_t* key, int switches)
{
    KxPropSpec<Entity> spec{{id, kPropKindText, switches, key},
                            KxPropValue::Float,
                            ReadReal<Entity, Get>,
                            nullptr,
                            ShowReal<Entity, Shown, Get>};
    if constexpr (kHasSetter<Set>) {
        spec.write = WriteReal<Entity, Set>;
        spec.parse = TakeTypedReal<Entity, Shown, Set, Refusal>;
    }
    return spec;
}

// A typed text that is no number is refused, and so is a value the setter refuses unless Refusal
// says the row takes it.
template <class Entity, auto Get, auto Set, KxRefusedNumber Refusal = KxRefusedNumber::Refused>
constexpr KxPropSpec<Entity> DistanceRow(int32_t id, const char16_t* key, int switches = 0)
{
    return RealRow<Entity, KxShownAsDistance, Get, Set, Refusal>(id, key, switches);
}

template <class Entity, auto Get, auto Set, int Precision, KxRefusedNumber Refusal = KxRefusedNumber::Refused>
constexpr KxPropSpec<Entity> NumberRow(int32_t id, const char16_t* key, int switches = 0)
{
    return RealRow<Entity, KxShownAsNumber<Precision>, Get, Set, Refusal>(id, key, switches);
}

// The setter's answer to a typed angle is not asked.
template <class Entity, auto Get, auto Set, KxAngleShown Shown = KxAngleShown::WithinTurn>
constexpr KxPropSpec<Entity> AngleRow(int32_t id, const char16_t* key, int switches = 0)
{
    return RealRow<Entity, KxShownAsAngle<Shown>, Get, Set, KxRefusedNumber::Taken>(id, key, switches);
}

template <class Entity, auto Get>
bool ShowFlag(const Entity& entity, std::u16string& text)
{
    text = FlagText(std::invoke(Get, entity));
    return true;
}

// Any number other than 0 switches on; Parse reads the text, a whole number unless the row says.
template <class Entity, auto Set, auto Parse>
bool TakeTypedFlag(Entity& entity, std::u16string_view text)
{
    return TakeParsed(Parse(text), [&](auto value) { std::invoke(Set, entity, value != 0); });
}

template <class Entity, auto Get, auto Set, auto Parse = ParsePlainInteger>
constexpr KxPropSpec<Entity> FlagRow(int32_t id, const char16_t* key, int switches = 0)
{
    return {{id, kPropKindSwitch, switches, key},
            KxPropValue::Bool,
            ReadSwitch<Entity, Get>,
            WriteSwitch<Entity, Set>,
            ShowFlag<Entity, Get>,
            TakeTypedFlag<Entity, Set, Parse>};
}

template <class Entity, auto Get>
bool ShowWhole(const Entity& entity, std::u16string& text)
{
    text = platform::FormatInteger(std::invoke(Get, entity));
    return true;
}

// A value the setter refuses is refused, typed or put.
template <class Entity, auto Get, auto Set>
constexpr KxPropSpec<Entity> WholeRow(int32_t id, const char16_t* key, int switches = 0)
{
    KxPropSpec<Entity> spec{
        {id, kPropKindText, switches, key}, KxPropValue::Int, ReadWhole<Entity, Get>, nullptr, ShowWhole<Entity, Get>};
    if constexpr (kHasSetter<Set>) {
        spec.write = WriteWhole<Entity, Set>;
        spec.parse = TakeTypedNumber<Entity, Set, ParsePlainInteger, KxRefusedNumber::Refused>;
    }
    return spec;
}

// The elevation and the fill transparency are served as text only: their typed values are the
// entity's own.
template <class Entity>
constexpr KxPropSpec<Entity> ElevationRow(const char16_t* key = u"PROP_ENT_Z")
{
    return TextOnly(DistanceRow<Entity, &Entity::Z, &Entity::SetZ>(kxPropEntZ, key));
}

template <class Entity>
constexpr KxPropSpec<Entity> FillAlphaRow()
{
    return TextOnly(WholeRow<Entity, &Entity::Alpha, &Entity::SetAlpha>(kxPropEntFillAlpha, u"PROP_ENT_FILLALPHA"));
}

} // namespace kx
