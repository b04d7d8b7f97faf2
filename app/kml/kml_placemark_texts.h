#pragma once
// The name and the description of one exported placemark, built from the row's label and attribute
// settings: the entity's values in its layer's attribute table, the attributes of a block reference
// (the entity itself, or the reference of a named block nearest a polyline) and the measures asked
// for ("#Perimetre|", "#Longueur|", "#Surface|", "#X|", "#Y|", "#Z|"). No placemark goes unnamed or
// undescribed: a row that names nothing names the object after its first value or itself, and a row
// that asks for nothing describes every value the object has with its length, area or place.
#include "app/takeoff/kml_row_style.h"
#include "engine/api/Kadrix.h"

#include <string>

// The view is where nearby block references are looked up.
std::u16string BuildLabel(const KmlRowStyle& row, KxHandle entity, KxHandle view);
std::u16string BuildDescription(const KmlRowStyle& row, KxHandle entity, KxHandle view);
