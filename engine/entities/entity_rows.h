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

template <class Entity>
constexpr KxPropSpec<Entity> BorderColorRow()
{
    return {{kxPropEntBorderColor, kPropKindChoice, 0, u"PROP_ENT_BCOLOR"}, KxPropValue::Text};
}

// Entity row shapes: a real shown as a distance, with fixed decimals or as an angle in the drawing's
// unit, a no / yes switch, and the elevation and fill transparency rows. Get is a data member or a
// function of the entity, Set a data member or a member or free setter, or null for a row only shown.

// Whether an arc-like entity turns counter-clockwise, as a row's Get.
inline constexpr auto SweepsCounterClockwise = [](const auto& entity) { return entity.sweep >= 0; };

template <int Decimals>
bool DecimalsText(const KxDbEntity&, double value, std::u16string& text)
{
    text = FormatReal(value, Decimals);
    return true;
}

// An angle in the drawing's angle unit: a direction is shown within one turn, a sweep as it is.
enum class KxAngleShown : bool { AsIs, WithinTurn };

template <KxAngleShown Shown>
bool AngleShownText(const KxDbEntity& entity, double angle, std::u16string& text)
{
    text = FormatAngle(kAngleUnitOfDrawing, entity.GetDrawing(), Shown == KxAngleShown::WithinTurn, angle);
    return true;
}

inline constexpr auto AngleText = AngleShownText<KxAngleShown::WithinTurn>;

// A direction typed in the drawing's angle unit, as a row's Parse.
inline constexpr auto kAngleTyped = [](const KxDbEntity& entity, std::u16string_view text) {
    return ParseAngle(kAngleUnitOfDrawing, entity.GetDrawing(), text, false);
};

template <class Entity, auto Get, auto Set, KxTyped How = KxTyped::Checked>
constexpr KxPropSpec<Entity> DistanceRow(int32_t id, const char16_t* key, int switches = 0)
{
    return RealRow<Entity, Get, Set, DistanceText, How>(id, key, switches);
}

template <class Entity, auto Get, auto Set, int Decimals, KxTyped How = KxTyped::Checked>
constexpr KxPropSpec<Entity> NumberRow(int32_t id, const char16_t* key, int switches = 0)
{
    return RealRow<Entity, Get, Set, DecimalsText<Decimals>, How>(id, key, switches);
}

template <class Entity, auto Get, auto Set, KxTyped How = KxTyped::Checked,
          KxAngleShown Shown = KxAngleShown::WithinTurn>
constexpr KxPropSpec<Entity> AngleRow(int32_t id, const char16_t* key, int switches = 0)
{
    return RealRow<Entity, Get, Set, AngleShownText<Shown>, How, kAngleTyped>(id, key, switches);
}

// Get answers whether the switch is on, Set takes it; a typed switch is a number Parse reads, a whole
// number unless the row says, any other than 0 for on, and what the setter answers is not heard.
template <class Entity, auto Get, auto Set, auto Parse = ParsePlainInteger>
constexpr KxPropSpec<Entity> SwitchRow(int32_t id, const char16_t* key, int switches = 0)
{
    return {
        {id, kPropKindSwitch, switches, key},
        KxPropValue::Bool,
        ReadAs<Entity, bool, Get>,
        PutAs<Entity, bool, Set>,
        [](const Entity& entity, std::u16string& text) { return (text = FlagText(std::invoke(Get, entity)), true); },
        [](Entity& entity, std::u16string_view text) {
            return TakeParsed(Parse(text), [&](auto on) { ApplySetter<Set>(entity, on != 0); });
        }};
}

// The elevation and the fill transparency are served as text only: their typed values are the
// entity's own.
template <class Entity>
constexpr KxPropSpec<Entity> ElevationRow(const char16_t* key = u"PROP_ENT_Z")
{
    return WithoutTypedValue(DistanceRow<Entity, &Entity::Z, &Entity::SetZ>(kxPropEntZ, key));
}

template <class Entity>
constexpr KxPropSpec<Entity> FillAlphaRow()
{
    return WithoutTypedValue(IntegerRow<Entity, &Entity::Alpha, &Entity::SetAlpha>(kxPropEntFillAlpha, kPropKindText,
                                                                                   u"PROP_ENT_FILLALPHA"));
}

} // namespace kx
