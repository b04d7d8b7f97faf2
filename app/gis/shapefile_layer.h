#pragma once
// Shapefiles as drawing layers: a shapefile read into a layer "SHP_<name>" with its attribute
// columns and each row's values on its entity, and a layer's entities written as a shapefile with
// the layer's columns.
#include "engine/api/Kadrix.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The questions and notices of an import or export, answered by the program's boxes.
struct GisUserDialog {
    std::function<bool(const std::u16string& question)> askYesNo;
    std::function<void(const std::u16string& text)> inform;
    // Told how far a long import is (done of total); answers false when the user cancels it. None:
    // the import runs to its end.
    std::function<bool(int done, int total)> progress;

    bool GoesOn(int done, int total) const { return !progress || progress(done, total); }
};

// The layer origin code of a shapefile layer.
inline constexpr int kShapefileLayerSource = 1003;

// The layer, or null when the user keeps an existing layer of that name, cancels the import or the
// file cannot be read (told to the user; the drawing is then left as it was).
KxHandle ImportShapefileAsLayer(KxHandle drawing, const std::filesystem::path& path, const GisUserDialog& user);

// Writes the entities of the layer's table, in order, as a shapefile whose kind follows the first
// entity; entities of another kind are left out. False, with a notice, when nothing could be saved.
bool ExportShapefile(KxHandle layer, const std::vector<KxHandle>& entities, const std::filesystem::path& path,
                     const GisUserDialog& user);
