#pragma once
// Shapefiles as drawing layers: a shapefile read into a layer "SHP_<name>" with its attribute
// columns and each row's values on its entity, and a layer's entities written as a shapefile with
// the layer's columns.
#include "app/gis/gis_user_dialog.h"
#include "engine/api/Kadrix.h"

#include <filesystem>
#include <string>
#include <vector>

// The layer "SHP_<file name>". When a layer of that name exists the user is asked to replace it, and
// if not, to import into a new layer of a free name ("SHP_<file name>_2"...). Null when the user
// declines both, cancels the import or the file has no whole record (told to the user; the drawing is
// then left as it was). A damaged file brings the whole records before the damage, and the user is
// told where it stops; records without a shape make no entity, and the user is told how many. The
// layer keeps the system of the ".prj" beside the file, named by the first system of the
// coordinate-system table (its text) that is the same.
KxHandle ImportShapefileAsLayer(KxHandle drawing, const std::filesystem::path& path, const GisUserDialog& user,
                                const std::u16string& systemTable = {});

struct ShapefileExport {
    // The ".shp" of every shapefile written; empty when none could be (the user was told why).
    std::vector<std::filesystem::path> files;
    // The entities that have no shape (texts written as points aside), written nowhere.
    int leftOut = 0;
    // The user stopped the export: no file is left of it.
    bool cancelled = false;
    // The columns whose field has another name (cut to the dBASE length, made unique): column, field.
    std::vector<std::pair<std::u16string, std::u16string>> renamed;
    // The columns of values their field cannot hold whole, left empty rather than cut: column, count.
    std::vector<std::pair<std::u16string, int>> unfit;
    // What the files do not keep as the layer held it (ExportLossNote); empty when nothing.
    std::u16string note;
};

// Writes the entities of the layer's table, in order, with the layer's columns (lines and polygons of
// a layer without any get a field "ID" numbering the records). A shapefile holds one shape type: entities of one type go
// to the path, several types to one shapefile each, in the path's folder, named after the path and
// the type ("<name>_points", "_lignes", "_polygones"). Texts are written in Windows-1252 when it holds
// them all, else in UTF-8; each file has its code-page file saying which and, when `projection` is not
// empty, that text as its ".prj".
// The files are written beside the path first and replace the earlier files of their names only once
// the whole export is: one that could not be written whole, or that the user cancels through the
// dialog's progress, leaves the earlier files as they were and nothing of its own. A path that is a
// link is followed, as a drawing's save follows it.
ShapefileExport ExportShapefile(KxHandle layer, const std::vector<KxHandle>& entities,
                                const std::filesystem::path& path, const GisUserDialog& user,
                                const std::string& projection = {});

// What to tell of an export: the files written, the entities left out, the fields renamed, the
// values left empty and what is not kept.
std::u16string ShapefileExportMessage(const ShapefileExport& written);
