#pragma once
// A MIF/MID pair brought into a drawing as the layer "MIF_" + file name: one entity per object in the
// model space, keyed by its object number, its .MID row as its attribute values and the columns as
// the layer's table description.
#include "engine/api/Kadrix.h"

#include <filesystem>
#include <optional>
#include <string>

// The layer origin code of a MIF/MID layer.
inline constexpr int kMifLayerSource = 1002;

struct MifImport {
    KxHandle layer = nullptr; // null when nothing was imported
    // Empty when all went well; otherwise what to tell the user (an error when no layer was made,
    // a note when the .MID is missing and only the drawing was read).
    std::u16string message;
};

// The coordinate-system table ("FormatMIF.dat", in the Windows code page); none when unreadable.
std::optional<std::u16string> ReadMifSystemTable(const std::filesystem::path& path);

// The layer a .MIF would be imported to.
std::u16string MifLayerName(const std::u16string& mifPath);

// Reads the pair first: a missing or damaged .MIF leaves the drawing unchanged. The layer is made or
// emptied (the caller asks before replacing one); systemTable is the coordinate-system table text.
MifImport ImportMifLayer(KxHandle drawing, const std::u16string& mifPath, const std::u16string& systemTable);

// Writes the layer's model-space entities (polylines, lines, points and the other kinds of one
// insertion point, texts) with their attribute values as a .MIF and its .MID. The CoordSys clause is
// the table's for systemName; a name the table does not list writes nothing. Answers an empty text
// when both files were written, otherwise the message, and no file is left behind.
std::u16string ExportMifLayer(KxHandle drawing, KxHandle layer, const std::u16string& mifPath,
                              const std::u16string& systemTable, const std::u16string& systemName);
