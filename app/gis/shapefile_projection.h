#pragma once
// The ".prj" written beside a shapefile: the coordinate system of its layer as ESRI's WKT, the text
// GIS programs read a shapefile's system from; and the system of the table a ".prj" read describes.
#include <string>
#include <string_view>

// The WKT PROJ writes for the system named in the MIF coordinate-system table, on one line; empty
// for a name the table does not list, a system without a definition or one PROJ does not know.
std::string ShapefileProjection(std::u16string_view systemTable, std::u16string_view systemName);

// The same for a MIF CoordSys clause (without the keyword) in longitude and latitude, Lambert
// conformal conic or Transverse Mercator, in metres, on WGS84 or GRS80; empty for any other.
std::string ShapefileProjectionOfClause(std::u16string_view clause);

// The name of the first system of the table that PROJ finds equivalent to the ".prj" text (names
// and axis order of longitude and latitude aside); empty when none is or PROJ cannot read the text.
std::u16string SystemNameOfProjection(std::u16string_view systemTable, const std::string& prj);

// The MIF CoordSys clause (without the keyword) of a ".prj" text in longitude and latitude, Transverse
// Mercator or Lambert conformal conic with two parallels, in metres, on WGS84 or GRS80; empty for
// any other or a text PROJ cannot read.
std::u16string MifClauseOfProjection(const std::string& prj);
