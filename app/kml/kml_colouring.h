#pragma once
// The colouring of a take-off row read for the KML export and its settings window: entry n's key
// (the coloured column's name followed by the entry's value, which ends its styles' ids) and its
// colours, width, opacity and icon, and the entry an entity's attribute value selects. Without a row
// every lookup answers its "nothing".
#include "app/takeoff/kml_row_style.h"
#include "engine/api/Kadrix.h"

#include <string>

// Empty for n = 0, an empty column name or an empty entry.
std::u16string GetSubStyleKey(const KmlRowStyle* row, int n);
// The field as a whole number; 0 when it is not one, for n = 0 or without a column name.
int GetSubStyleLineColour(const KmlRowStyle* row, int n);
int GetSubStyleFillColour(const KmlRowStyle* row, int n);
int GetSubStyleOpacity(const KmlRowStyle* row, int n);
// 0 without a row or for an empty field, 1 for n = 0, without a column name or when unreadable.
double GetSubStyleWidth(const KmlRowStyle* row, int n);
std::u16string GetSubStyleIcon(const KmlRowStyle* row, int n);
// The first entry (from 1) whose value is exactly this one, blanks and case counting; 0 when none.
int FindSubStyle(const KmlRowStyle* row, const std::u16string& value);
// The key of the first entry whose value equals the entity's value in the coloured column of its
// layer's table, blanks around either ignored; empty when none matches.
std::u16string GetEntityStyleSuffix(const KmlRowStyle* row, KxHandle entity);
