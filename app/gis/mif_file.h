#pragma once
// MapInfo interchange files (a .MIF with the header and the graphic objects, a .MID with one row of
// values per object) read into and written from a plain description of their content, which the
// program then turns into a layer or takes from a layer's table.
#include <string>
#include <string_view>
#include <vector>

namespace Mif {

struct Vertex {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A column as the .MIF declares it: its name and its type text ("Char(20)", "Integer"...).
struct Column {
    std::u16string name;
    std::u16string type;
};

struct Object {
    enum class Kind { Polyline, Point, Text, Rectangle, Arc, Ellipse };
    Kind kind = Kind::Point;
    // The number counted over every graphic object of the .MIF in file order, from 1; it picks the
    // .MID row. Texts take one but are not keyed. The parts of a collection are objects of one
    // number, each taking that row.
    int number = 0;
    // Polylines: one vector per path. Points: one vertex per point (a multipoint's several).
    // Rectangles, texts, arcs and ellipses: the two corners (of the box that bounds the whole ellipse,
    // for arcs).
    std::vector<std::vector<Vertex>> paths;
    // Arcs: from and to, in degrees counter-clockwise, as angles of the ellipse's parameter (x along
    // its half width times the cosine, y along its half height times the sine).
    double arcStart = 0;
    double arcEnd = 0;
    bool closed = false;
    std::u16string text;
    int align = 0;     // 0 left, 1 centre, 2 right
    double angle = 0;  // radians
    double height = 0; // texts written: their height and their extent along the baseline
    double extent = 0;
    std::vector<std::u16string> values;
};

struct Contents {
    std::u16string coordSys; // the clause after the keyword CoordSys, empty when none
    std::vector<Column> columns;
    std::vector<Object> objects;
    // Read: the rows left out with no object the layer can hold (objects "none", empty multipoints
    // and collections, and .MID rows beyond the last object).
    int leftOut = 0;
    // Read: the rounded rectangles, made square-cornered rectangles.
    int roundedCorners = 0;
};

// Reads a .MIF and, when midBytes is not null, its .MID, both in the character set the header's
// Charset names (Windows-1252 without one; "Neutral" is read as UTF-8 when both files are
// well-formed UTF-8, as peers write it, else as Windows-1252). The header's Transform (multipliers
// and displacements) places every coordinate read. A .MID row ends at a line break outside double quotes; a
// value between quotes keeps the delimiters and line breaks inside it, a doubled quote standing for
// one. Column types keep only the digits of their size (and a Decimal's comma). Answers an empty text
// when read; otherwise a message naming the file and the fault, and `out` is left empty, so that a
// damaged file never makes a partial layer.
std::u16string Read(std::string_view mifBytes, const std::string_view* midBytes, const std::u16string& fileName,
                    Contents& out);

// The table's column definitions: per column its three-digit number glued to the name, then for the
// types known "\I\size\name", "\S\size\name" or "\F\width.decimals\name"; each ended by "|".
std::u16string ColumnDefinitions(const std::vector<Column>& columns);

// The clause without its optional Bounds part, which bounds the coordinates and does not change the
// system; trimmed.
std::u16string_view ClauseWithoutBounds(std::u16string_view clause);

// The coordinate-system table, one system a line "name|description|clause|definition", the clause
// written without the keyword CoordSys, the definition one PROJ takes ("EPSG:2154"). Lines compare
// exactly, clauses without their Bounds; the first match wins; empty when none.
std::u16string SystemNameOfClause(std::u16string_view table, std::u16string_view clause);
std::u16string ClauseOfSystemName(std::u16string_view table, std::u16string_view name);
std::u16string DefinitionOfSystemName(std::u16string_view table, std::u16string_view name);
std::u16string SystemNameOfDefinition(std::u16string_view table, std::u16string_view definition);
std::u16string DescriptionOfSystemName(std::u16string_view table, std::u16string_view name);
// The names of the table, in its order.
std::vector<std::u16string> SystemNames(std::u16string_view table);

// The .MIF and .MID texts (CR LF) of the contents, with the header when `withHeader`: in Windows-1252
// when it holds every text, else in UTF-8, as the header's Charset says. Coordinates are written with
// the digits that read back as the same number.
// Every object gets exactly one .MID row, so that the two files stay in step. Column types: Integer,
// Char(n) and Decimal(w,d) as declared; a Decimal or Float column's values are written bare, others
// quoted with their quotes doubled.
struct Written {
    std::string mif;
    std::string mid;
};
Written Write(const Contents& contents, bool withHeader);

} // namespace Mif
