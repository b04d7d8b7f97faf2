#pragma once
// The name and the description of one exported placemark, built from the row's label and attribute
// settings: the entity's values in its layer's attribute table, the attributes of a block reference
// (the entity itself, or the reference of a named block nearest a polyline) and the measures asked
// for ("#Perimetre|", "#Longueur|", "#Surface|", "#X|", "#Y|", "#Z|"). A row that names nothing (no
// attribute, no fixed label) leaves its placemarks unnamed, and one that asks for nothing leaves them
// undescribed.
#include "app/takeoff/kml_row_style.h"
#include "engine/api/Kadrix.h"

#include <string>

// The view is where nearby block references are looked up.
std::u16string BuildLabel(const KmlRowStyle& row, KxHandle entity, KxHandle view);
std::u16string BuildDescription(const KmlRowStyle& row, KxHandle entity, KxHandle view);
