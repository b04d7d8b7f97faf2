#pragma once
// Pieces of the property rows that several entity kinds share: typed numbers, the no / yes switch
// rows and the border-colour row, which offers the drawing's colour list by position.
#include "database/prop_desc.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbEntity;

// Fills the descriptor from the row with the given switches: the group header, a no / yes switch,
// the border-colour choice, or a row of its kind.
void FillEntityRow(const KxDbEntity& entity, const KxPropRow& row, int switches, KxPropDesc& descriptor);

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

} // namespace kx
